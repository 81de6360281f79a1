/*
 * Handles a figure's whole frame in one update: it reads the axes, walks, turns to an enemy or the
 * walking direction, sets the animation values and then falls with a second Move. The walking
 * direction is computed afresh each frame, while _velocity carries the fall speed over to the
 * next.
 */
#include "player/PlayerMover.h"

#include <cmath>

#include "core/EnemysHolder.h"
#include "core/GameState.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/GameObject.h"

namespace Scripts::Characters {

using Scripts::Infrastructure::EnemysHolder;
using Scripts::Infrastructure::GameState;

namespace {
// The engine's own axis when it is pushed further than the joystick, else the joystick's.
float ReadAxis(const platform::Input& input, const char* name) {
    const float own = input.GetAxis(name);
    const float joystick = input.GetJoystickAxis(name);
    // Sizes are compared but the signed value is returned: -0.8 against 0.5 gives -0.8. On a tie
    // the joystick wins.
    return std::abs(own) > std::abs(joystick) ? own : joystick;
}
}  // namespace

void PlayerMover::Upgrade(int addValue) {
    // Counts from the base, so calls replace each other: with base 5, Upgrade(1) and then
    // Upgrade(2) give 7, not 8.
    _speed = _baseSpeed + static_cast<float>(addValue);
}

void PlayerMover::OnCreate() {
    _baseSpeed = _speed;
}

void PlayerMover::OnUpdate() {
    const platform::Input& input = scene().input();
    const float dt = scene().time().DeltaTime();
    const float horizontal = ReadAxis(input, platform::Input::Horizontal);
    const float vertical = ReadAxis(input, platform::Input::Vertical);
    const platform::Vec3 direction =
        platform::Normalized(platform::VecRight * horizontal + platform::VecForward * vertical);
    if (_characterController) {
        _characterController->Move(direction * _speed * dt);
    }

    platform::GameObject* enemy =
        EnemysHolder::GetNearestEnemy(transform().position(), _attackRange);
    // An enemy takes precedence over the walking direction, so the figure can walk one way and
    // face another.
    if (enemy != nullptr && !GameState::State().IsSafe()) {
        platform::Vec3 toEnemy = enemy->transform().position() - transform().position();
        toEnemy.y = 0.0f;
        if (!platform::NearlyEqual(toEnemy, platform::VecZero)) {
            transform().SetRotation(platform::LookRotation(toEnemy));
        }
    } else if (direction != platform::VecZero) {
        transform().SetRotation(platform::LookRotation(direction));
    }

    if (_animator) {
        _animator->SetBool("isRun", direction != platform::VecZero);
        _animator->SetFloat("Speed", _speed);
    }

    // This gravity builds up: the mover falls faster the longer it falls.
    _velocity.y += _gravity * dt;
    if (_characterController) {
        // Multiplying by dt a second time turns speed into distance: from rest with -9.81 and 0.1
        // s, the speed is -0.981 and the step -0.0981.
        _characterController->Move(_velocity * dt);
    }

    platform::Quat rotation = transform().rotation();
    rotation.x = 0.0f;
    transform().SetRotation(rotation);
}

}  // namespace Scripts::Characters
