/*
 * Serves the movement axis from the platform's on-screen joystick.
 */
#pragma once

#include "core/InputService.h"

namespace platform {
class Input;
}

namespace Scripts::Infrastructure {

// The on-screen joystick's axes.
class MobileInput : public InputService {
public:
    explicit MobileInput(platform::Input& input) : _input(&input) {}

    [[nodiscard]] platform::Vec2 Axis() const override;

private:
    // Not owned: the input object must outlive this service and its copies.
    platform::Input* _input;
};

}  // namespace Scripts::Infrastructure
