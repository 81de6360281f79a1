#pragma once

#include "core/InputService.h"
#include "core/MobileInput.h"

namespace platform {
class Input;
}

namespace Scripts::Infrastructure {

// With a keyboard: the joystick when it is pushed, else the engine's own axes (keys, gamepad).
class StandaloneInput : public InputService {
public:
    StandaloneInput(MobileInput mobileInput, platform::Input& input)
        : _mobileInput(mobileInput), _input(&input) {}

    [[nodiscard]] platform::Vec2 Axis() const override;

private:
    // Its own block stays false: only this wrapper's block is ever written.
    MobileInput _mobileInput;
    platform::Input* _input;
};

}  // namespace Scripts::Infrastructure
