/*
 * Lists the light with Effects while it is switched on and brings its numeric settings into range;
 * the destructor takes it out again in case it is still listed.
 */
#include "platform/effects/SpotLight.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/effects/Effects.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

SpotLight::SpotLight() : effects_(&System<Effects>()) {}

SpotLight::~SpotLight() {
    effects_->SwitchOff(*this);
}

void SpotLight::OnActivate() {
    effects_->SwitchOn(*this);
}

void SpotLight::OnDeactivate() {
    effects_->SwitchOff(*this);
}

float SpotLight::Checked(float value, float low, float high, const char* name) const {
    if (value >= low && value <= high) {
        return value;
    }
    // A spot angle of 200 becomes 179. NaN fails both comparisons above and becomes the low end.
    const float fixed = std::isnan(value) ? low : std::clamp(value, low, high);
    std::ostringstream text;
    text << "SpotLight on '" << gameObject().name() << "': " << name << " must be " << low << ".."
         << high << ", got " << value << "; using " << fixed;
    scene().log().Warning(text.str());
    return fixed;
}

}  // namespace platform
