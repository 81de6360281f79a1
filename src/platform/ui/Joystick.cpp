/*
 * Turns a pointer drag into a stick value of length at most 1 and gives the pixel positions for
 * drawing the stick. BeginDrag fixes the centre, Drag measures from it and EndDrag returns the
 * value to zero; BasePosition and KnobPosition read the same state. The handle radius is kept in
 * canvas units and becomes pixels only in HandleRadiusPixels.
 */
#include "platform/ui/Joystick.h"

#include <cmath>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Ui.h"

namespace platform {

Joystick::Joystick() {
    // An object that already has a rectangle keeps its layout; the defaults go only to a new one.
    if (gameObject().GetComponent<RectTransform>() == nullptr) {
        RectTransform& area = gameObject().AddComponent<RectTransform>();
        area.SetAnchors({0.0f, 0.5f}, {0.5f, 1.0f});
        area.SetSizeDelta(Vec2{0.0f});
    }
}

RectTransform& Joystick::rectTransform() const {
    return RectTransform::Require(gameObject());
}

void Joystick::SetPlacement(JoystickPlacement placement) {
    // Mirroring twice would bring the area back, so setting the same placement again must change
    // nothing.
    if (placement == placement_) {
        return;
    }
    placement_ = placement;
    // Mirror the area about the parent's vertical centre line.
    RectTransform& area = rectTransform();
    const Vec2 min = area.anchorMin();
    const Vec2 max = area.anchorMax();
    // The edges swap roles: the new left anchor comes from the old right one, so 0..0.4 becomes
    // 0.6..1.
    area.SetAnchors({1.0f - max.x, min.y}, {1.0f - min.x, max.y});
    area.SetPivot({1.0f - area.pivot().x, area.pivot().y});
    area.SetAnchoredPosition({-area.anchoredPosition().x, area.anchoredPosition().y});
    restPoint_.x = 1.0f - restPoint_.x;
}

void Joystick::SetHandleRadius(float radius) {
    // Drag divides by this radius, so zero must never get in; the negated test also refuses NaN.
    if (!(radius > 0.0f) || !std::isfinite(radius)) {
        scene().log().Error("Joystick '" + gameObject().name() +
                            "': the handle radius must be above 0, not " + FormatNumber(radius));
        return;
    }
    handleRadius_ = radius;
}

void Joystick::SetKnobSize(float share) {
    if (!(share > 0.0f && share <= 1.0f)) {
        scene().log().Error("Joystick '" + gameObject().name() +
                            "': the knob's size must be above 0 and at most 1, not " +
                            FormatNumber(share));
        return;
    }
    knobSize_ = share;
}

float Joystick::HandleRadiusPixels() const {
    const Canvas* root = rectTransform().rootCanvas();
    // Without a root canvas one unit counts as one pixel.
    return handleRadius_ * (root != nullptr ? root->ScaleFactor() : 1.0f);
}

Vec2 Joystick::BasePosition() const {
    if (dragging_) {
        return pressPoint_;
    }
    const Rect area = rectTransform().ScreenRect();
    return area.min() + restPoint_ * area.size();
}

Vec2 Joystick::KnobPosition() const {
    return BasePosition() + Vec2{value_.x, -value_.y} * HandleRadiusPixels();
}

void Joystick::BeginDrag(const Vec2& pressPoint) {
    dragging_ = true;
    pressPoint_ = pressPoint;
    value_ = Vec2{0.0f};
}

void Joystick::Drag(const Vec2& pointer) {
    if (!dragging_) {
        return;
    }
    // With a radius of 80 pixels, a pointer 40 right of and 120 above the press gives (0.5, 1.5),
    // of length 1.58, which is scaled down to about (0.32, 0.95).
    const Vec2 offset = (pointer - pressPoint_) / HandleRadiusPixels();
    // Screen y points down, the stick's up.
    Vec2 value{offset.x, -offset.y};
    const float length = glm::length(value);
    // Shorter values stay as they are, which also avoids dividing by zero at the press point.
    if (length > 1.0f) {
        value /= length;
    }
    value_ = value;
}

void Joystick::EndDrag() {
    dragging_ = false;
    value_ = Vec2{0.0f};
}

void Joystick::OnActivate() {
    System<Ui>().Register(*this);
}

void Joystick::OnDeactivate() {
    // A hidden stick lets go, or the figure would keep walking.
    const bool wasSteering = dragging_ || value_ != Vec2{0.0f};
    EndDrag();
    System<Ui>().Unregister(*this);
    if (wasSteering) {
        scene().input().SetJoystick(Vec2{0.0f});
    }
}

}  // namespace platform
