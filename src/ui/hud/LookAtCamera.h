#pragma once

#include "platform/core/Object.h"
#include "platform/scene/Component.h"

namespace platform {
class Camera;
}

namespace Scripts::UI {

// Gives a world-space bar or label the camera's orientation after every frame, so it always
// reads face on.
class LookAtCamera : public platform::Component {
protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    platform::Handle<platform::Camera> _mainCamera;
};

}  // namespace Scripts::UI
