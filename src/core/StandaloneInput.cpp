/*
 * Gives the joystick priority over the engine's axes and does not mix the two.
 */
#include "core/StandaloneInput.h"

#include "platform/input/Input.h"

namespace Scripts::Infrastructure {

platform::Vec2 StandaloneInput::Axis() const {
    if (IsBlocked()) {
        return {0.0f, 0.0f};
    }
    // Read after this object's own block check, because the inner joystick does not know of that
    // block.
    const platform::Vec2 joystick = _mobileInput.Axis();
    if (platform::NearlyEqual(joystick, platform::Vec2{0.0f, 0.0f})) {
        return {_input->GetAxis(Horizontal), _input->GetAxis(Vertical)};
    }
    return joystick;
}

}  // namespace Scripts::Infrastructure
