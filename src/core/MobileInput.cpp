#include "core/MobileInput.h"

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"

namespace Scripts::Infrastructure {

MobileInput::MobileInput() : _input(&platform::Engine::Running().input()) {}

platform::Vec2 MobileInput::Axis() const {
    if (IsBlocked()) {
        return {0.0f, 0.0f};
    }
    return {_input->GetJoystickAxis(Horizontal), _input->GetJoystickAxis(Vertical)};
}

}  // namespace Scripts::Infrastructure
