#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"

namespace platform {
class Camera;
}

namespace Scripts::UI {

// Gives a world-space bar or label the camera's orientation after every frame, so it always
// reads face on. It turns only when the camera turned or its own placement changed.
class LookAtCamera : public platform::Component {
protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    platform::Handle<platform::Camera> _mainCamera;
    // what the last turn gave it: the camera's rotation, and its own change count after it
    platform::Quat _facing{0.0f, 0.0f, 0.0f, 0.0f};
    std::uint32_t _placed = 0;
};

}  // namespace Scripts::UI
