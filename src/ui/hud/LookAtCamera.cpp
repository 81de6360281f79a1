#include "ui/hud/LookAtCamera.h"

#include "platform/scene/Transform.h"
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
    const platform::Quat& facing = _mainCamera->transform().rotation();
    platform::Transform& own = transform();
    if (facing == _facing && own.changeCount() == _placed) {
        return;
    }
    own.SetRotation(facing);
    _facing = facing;
    _placed = own.changeCount();
}

}  // namespace Scripts::UI
