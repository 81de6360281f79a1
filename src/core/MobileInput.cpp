/*
 * Reads the joystick's two axes afresh on each call, or gives zero while input is blocked.
 */
#include "core/MobileInput.h"

#include "platform/input/Input.h"

namespace Scripts::Infrastructure {

platform::Vec2 MobileInput::Axis() const {
    if (IsBlocked()) {
        return {0.0f, 0.0f};
    }
    return {_input->GetJoystickAxis(Horizontal), _input->GetJoystickAxis(Vertical)};
}

}  // namespace Scripts::Infrastructure
