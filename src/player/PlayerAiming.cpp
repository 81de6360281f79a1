/*
 * Picks one facing direction per frame and hands it to a shared smoothed turn. An enemy in range
 * wins while the state is unsafe; otherwise the direction last stored by PlayerMovement is used.
 */
#include "player/PlayerAiming.h"

#include <algorithm>

#include "core/EnemysHolder.h"
#include "core/GameState.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "player/PlayerMovement.h"

namespace Scripts::Characters {

using Scripts::Infrastructure::EnemysHolder;
using Scripts::Infrastructure::GameState;

void PlayerAiming::OnUpdate() {
    platform::GameObject* enemy =
        EnemysHolder::GetNearestEnemy(transform().position(), _attackRange);
    if (enemy == nullptr || GameState::State().IsSafe()) {
        RotateAlongMovement();
    } else {
        RotateToTarget(enemy->transform().position());
    }
}

void PlayerAiming::RotateAlongMovement() {
    // The stored direction is zero before the first move and gives no bearing. Later it outlasts
    // the input, so a figure that has stopped still finishes its turn.
    if (platform::NearlyEqual(_movement->MovementVector(), platform::VecZero)) {
        return;
    }
    RotateTo(_movement->MovementVector());
}

void PlayerAiming::RotateToTarget(const platform::Vec3& target) {
    platform::Vec3 direction = target - transform().position();
    // Without the height difference the figure turns level and does not tilt towards a higher or
    // lower target.
    direction.y = 0.0f;
    // A monster straight above gives no bearing: keep facing where we face.
    if (platform::NearlyEqual(direction, platform::VecZero)) {
        return;
    }
    RotateTo(direction);
}

void PlayerAiming::RotateTo(const platform::Vec3& direction) {
    transform().SetRotation(SmoothedRotation(direction));
}

platform::Quat PlayerAiming::SmoothedRotation(const platform::Vec3& direction) const {
    // Share of the remaining turn made this frame: a speed of 10 at 0.02 s gives 0.2. A slow frame
    // of 0.2 s would give 2, and the cap at 1 stops it from turning past the goal.
    const float factor = std::min(_rotationSpeed * scene().time().DeltaTime(), 1.0f);
    return platform::Lerp(transform().rotation(),
                          platform::LookRotation(direction, platform::VecUp), factor);
}

}  // namespace Scripts::Characters
