#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

namespace platform {
class Camera;
class CharacterController;
}  // namespace platform
namespace Scripts::Infrastructure {
class InputService;
}

namespace Scripts::Characters {

// Walks the figure along the input axis, turned into a ground direction relative to the camera.
// Any deflection moves at full speed.
class PlayerMovement : public platform::Component {
public:
    // set in the scene
    platform::Required<platform::CharacterController> _character{"_character"};
    float _speed = 0.0f;  // units per second

    // The last non-zero movement direction, unit length and level; zero until the first move.
    [[nodiscard]] const platform::Vec3& MovementVector() const { return _movementVector; }
    [[nodiscard]] float Speed() const { return _speed; }
    // Adds exactly 1.0 to the speed; `power` is not used.
    void Upgrade(int power);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    [[nodiscard]] static bool HasMovement(const platform::Vec2& axis);
    [[nodiscard]] platform::Vec3 CalculateMovementVector(const platform::Vec2& axis) const;

    platform::Handle<platform::Camera> _camera;
    Scripts::Infrastructure::InputService* _input = nullptr;
    platform::Vec3 _movementVector{0.0f};
};

}  // namespace Scripts::Characters
