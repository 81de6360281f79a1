#pragma once

#include <functional>

#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

namespace platform {
class Animator;
}

namespace Scripts::Monster {

// Drives a monster's (or the boss's) animator. It sits on the animator's object: the attack clip's
// event at its hit moment calls OnAttack.
class MonsterAnimator : public platform::Component {
public:
    MonsterAnimator();

    // set in the template
    platform::Required<platform::Animator> Animator{"Animator"};
    float SpeedModifier = 1.0f;  // multiplies the speed written to "Speed"

    void Move(float speed);
    void StopMoving();
    // Starts a strike; onDone runs at its hit moment.
    void Attack(std::function<void()> onDone);
    // The hit moment of the strike under way. Once the monster has died it lands nothing.
    void OnAttack();
    void Hit();
    void Die();

private:
    static const int IsMoving;
    static const int Speed;
    static const int AttackTrigger;
    static const int HitTrigger;
    static const int IsDead;

    std::function<void()> _onAttackDone;
    bool _isDead = false;
};

}  // namespace Scripts::Monster
