#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"

namespace platform {
class Animator;
class CharacterController;
}  // namespace platform

namespace Scripts::Characters {

// A self-contained mover (walk, face, animate, fall) kept beside the figure's usual parts; nothing
// refers to it.
class PlayerMover : public platform::Component {
public:
    // set in the scene
    platform::Handle<platform::CharacterController> _characterController;
    float _speed = 5.0f;  // units per second
    platform::Handle<platform::Animator> _animator;
    float _gravity = -9.81f;    // units per second squared
    float _attackRange = 7.0f;  // world units

    // Speed becomes the starting speed + addValue.
    void Upgrade(int addValue);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    platform::Vec3 _velocity{0.0f};
    float _baseSpeed = 0.0f;
};

}  // namespace Scripts::Characters
