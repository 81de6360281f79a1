#pragma once

#include <cstdint>

namespace platform {

// How one run of the game is set up; fixed when the engine is made.
struct EngineSettings {
    std::uint64_t seed = 1;
    // The game runs in a window with a keyboard (the desktop app), not on a touch device.
    bool hasKeyboard = false;
    // No window and no sound device: the headless runner and the tests.
    bool headless = true;
    // Debug keys (weapon models, damage, banking) act only when this is on.
    bool debugKeys = false;
    // Physics steps run per frame at the most; a longer frame drops the rest of its time.
    int maxPhysicsStepsPerFrame = 8;
};

}  // namespace platform
