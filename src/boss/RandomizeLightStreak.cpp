#include "boss/RandomizeLightStreak.h"

#include <algorithm>

#include "platform/core/Random.h"
#include "platform/effects/LineRenderer.h"
#include "platform/effects/SpotLight.h"
#include "platform/scene/Scene.h"

namespace Scripts::Boss {

void RandomizeLightStreak::OnCreate() {
    // A range given the wrong way round is read as the range between its ends.
    const float low = std::min(streakWidthRange.x, streakWidthRange.y);
    const float high = std::max(streakWidthRange.x, streakWidthRange.y);
    const float width = scene().random().Range(low, high);
    if (auto* line = GetComponent<platform::LineRenderer>()) {
        line->SetStartWidth(width);
        line->SetEndWidth(width);
    }
    if (auto* light = GetComponent<platform::SpotLight>()) {
        light->SetSpotAngle(width * DegreesPerWidth);
    }
}

}  // namespace Scripts::Boss
