/*
 * Gathers frame time until the cooldown is full, then starts the attack and turns the mover's
 * object to its target in the same call.
 */
#include "monsters/AI/States/Strike.h"

#include "monsters/AgentMoveToTarget.h"
#include "monsters/MeleeAttack.h"
#include "platform/scene/Transform.h"

namespace Scripts::Monster::AI::States {

bool Strike::Update(float cooldown, float deltaTime, MeleeAttack* attack,
                    AgentMoveToTarget* mover) {
    // The check precedes the adding: with a cooldown of 1.0 and frames of 0.4, the time reads 0.4,
    // 0.8, 1.2 and the fourth call strikes.
    if (_elapsedTime < cooldown) {
        _elapsedTime += deltaTime;
        return false;
    }
    if (attack != nullptr) {
        attack->Execute();
    }
    if (mover != nullptr) {
        RotateToTarget(*mover);
    }
    _elapsedTime = 0.0f;
    return true;
}

void RotateToTarget(AgentMoveToTarget& mover) {
    const platform::Transform* target = mover.Target.get();
    if (target == nullptr) {
        return;
    }
    platform::Vec3 offset = target->position() - mover.transform().position();
    offset.y = 0.0f;
    const platform::Vec3 direction = platform::Normalized(offset);
    if (direction == platform::VecZero) {
        return;
    }
    mover.transform().SetRotation(platform::LookRotation(direction));
}

}  // namespace Scripts::Monster::AI::States
