#include "ui/hud/LookAtCamera.h"

#include "platform/ui/Camera.h"

namespace Scripts::UI {

void LookAtCamera::OnStart() {
    _mainCamera = platform::Camera::Main(scene());
}

void LookAtCamera::OnLateUpdate() {
    if (!_mainCamera) {
        // The camera may come later (or back, after a restart); without one there is nothing to
        // face.
        _mainCamera = platform::Camera::Main(scene());
        if (!_mainCamera) {
            return;
        }
    }
    const platform::Quat& r = _mainCamera->transform().rotation();
    transform().SetRotation(platform::LookRotation(r * platform::VecForward, r * platform::VecUp));
}

}  // namespace Scripts::UI
