/*
 * Holds a line's points, widths and colours and computes the values drawn from them. Activation
 * puts the line into the Effects list and deactivation takes it out. Bad widths and indices are
 * refused with a warning, while colours are clamped silently.
 */
#include "platform/effects/LineRenderer.h"

#include <cmath>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/effects/Effects.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace platform {

LineRenderer::LineRenderer() : effects_(&System<Effects>()) {}

LineRenderer::~LineRenderer() {
    // Covers a line destroyed while still listed; removing an absent one does nothing. The engine
    // destroys the scene's objects before Effects, so the pointer still holds here.
    effects_->SwitchOff(*this);
}

void LineRenderer::OnActivate() {
    effects_->SwitchOn(*this);
}

void LineRenderer::OnDeactivate() {
    effects_->SwitchOff(*this);
}

void LineRenderer::SetPosition(int index, const Vec3& position) {
    if (index < 0 || index >= PositionCount()) {
        scene().log().Warning("LineRenderer on '" + gameObject().name() + "': point " +
                              std::to_string(index) + " is outside the " +
                              std::to_string(PositionCount()) + " points");
        return;
    }
    positions_[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::WorldPosition(int index) const {
    if (index < 0 || index >= PositionCount()) {
        // An index outside the list yields the object's own position, without the warning
        // SetPosition gives.
        return transform().position();
    }
    const Vec3& p = positions_[static_cast<std::size_t>(index)];
    return useWorldSpace_ ? p : transform().TransformPoint(p);
}

float LineRenderer::CheckedWidth(float width, float kept, const char* name) const {
    // NaN fails the comparison and infinity fails isfinite. A width of -1 over a stored 0.1 warns
    // and leaves 0.1.
    if (width >= 0.0f && std::isfinite(width)) {
        return width;
    }
    std::ostringstream text;
    text << "LineRenderer on '" << gameObject().name() << "': " << name << " must be >= 0, got "
         << width << "; kept " << kept;
    scene().log().Warning(text.str());
    return kept;
}

void LineRenderer::SetStartWidth(float width) {
    startWidth_ = CheckedWidth(width, startWidth_, "start width");
}

void LineRenderer::SetEndWidth(float width) {
    endWidth_ = CheckedWidth(width, endWidth_, "end width");
}

float LineRenderer::WidthAt(float t) const {
    // Widths 0.1 and 0.3 give 0.2 at t = 0.5; a t of 2 counts as 1 and gives 0.3.
    return LerpUnclamped(startWidth_, endWidth_, Clamp01(t));
}

void LineRenderer::SetColours(const Vec4& start, const Vec4& end) {
    startColour_ = glm::clamp(start, Vec4(0.0f), Vec4(1.0f));
    endColour_ = glm::clamp(end, Vec4(0.0f), Vec4(1.0f));
}

Vec4 LineRenderer::ColourAt(float t) const {
    return glm::mix(startColour_, endColour_, Clamp01(t));
}

}  // namespace platform
