/*
 * Turns the input axis into a level velocity, adds gravity and moves the character controller once
 * per frame. The direction stays stored when the input rests, and PlayerAiming reads it to face
 * the figure.
 */
#include "player/PlayerMovement.h"

#include "core/AllServices.h"
#include "core/InputService.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Camera.h"

namespace Scripts::Characters {

void PlayerMovement::Upgrade(int /*power*/) {
    _speed += 1.0f;
}

void PlayerMovement::OnStart() {
    _camera = platform::Camera::Main(scene());
    _input = Scripts::Infrastructure::AllServices::Instance()
                 .Single<Scripts::Infrastructure::InputService>();
}

bool PlayerMovement::HasMovement(const platform::Vec2& axis) {
    // Compares the squared length, which spares a square root; the limit on the length itself is
    // therefore the square root of Epsilon.
    return axis.x * axis.x + axis.y * axis.y > platform::Epsilon;
}

platform::Vec3 PlayerMovement::CalculateMovementVector(const platform::Vec2& axis) const {
    // Screen right and screen up of the camera, laid flat on the ground.
    const platform::Vec3 screen{axis.x, axis.y, 0.0f};
    // Without a camera, screen up becomes world +z: the axis (0, 1) gives (0, 0, 1).
    platform::Vec3 world = _camera ? _camera->transform().TransformDirection(screen)
                                   : platform::Vec3{axis.x, 0.0f, axis.y};
    world.y = 0.0f;
    // Must follow the flattening, which shortens the vector under a tilted camera: (0, -0.7, 0.7)
    // becomes (0, 0, 0.7) and then (0, 0, 1), so the tilt does not slow the figure.
    return platform::Normalized(world);
}

void PlayerMovement::OnUpdate() {
    platform::Vec3 velocity{0.0f};
    const platform::Vec2 axis = _input != nullptr ? _input->Axis() : platform::Vec2{0.0f};
    if (HasMovement(axis)) {
        _movementVector = CalculateMovementVector(axis);
        velocity = _movementVector * _speed;
    }
    // Gravity as a constant velocity: it does not build up.
    const platform::Vec3 gravity = System<platform::Physics>().Gravity();
    // Runs without input too, so gravity still acts on a standing figure. Move gets a distance: 5
    // units per second over 0.02 s is 0.1 units.
    _character->Move((velocity + gravity) * scene().time().DeltaTime());
}

}  // namespace Scripts::Characters
