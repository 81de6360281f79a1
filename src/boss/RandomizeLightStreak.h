#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace Scripts::Boss {

// Gives a light streak a random width on creation: its line's start and end widths, and a spot
// light's angle at three degrees per unit of width.
class RandomizeLightStreak : public platform::Component {
public:
    static constexpr float DegreesPerWidth = 3.0f;

    // set in the scene: the range the width is drawn from, x to y
    platform::Vec2 streakWidthRange{2.0f, 2.0f};

protected:
    void OnCreate() override;
};

}  // namespace Scripts::Boss
