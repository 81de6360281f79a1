#include "monsters/MonsterAnimator.h"

#include <utility>

#include "platform/animation/Animator.h"

namespace Scripts::Monster {

const int MonsterAnimator::IsMoving = platform::Animator::StringToHash("IsMoving");
const int MonsterAnimator::Speed = platform::Animator::StringToHash("Speed");
const int MonsterAnimator::AttackTrigger = platform::Animator::StringToHash("Attack");
const int MonsterAnimator::HitTrigger = platform::Animator::StringToHash("Hit");
const int MonsterAnimator::IsDead = platform::Animator::StringToHash("IsDead");

MonsterAnimator::MonsterAnimator() {
    // The operation's name has to match the one the attack clip's event calls, or the strike never
    // lands.
    DefineOperation("OnAttack", [this](const platform::OperationCall&) { OnAttack(); });
}

void MonsterAnimator::Move(float speed) {
    Animator->SetBool(IsMoving, true);
    Animator->SetFloat(Speed, SpeedModifier * speed);
}

void MonsterAnimator::StopMoving() {
    Animator->SetBool(IsMoving, false);
    Animator->SetFloat(Speed, 0.0f);
}

void MonsterAnimator::Attack(std::function<void()> onDone) {
    _onAttackDone = std::move(onDone);
    Animator->SetTrigger(AttackTrigger);
}

void MonsterAnimator::OnAttack() {
    // A swing that was under way when the monster died must not still hurt.
    if (_isDead || !_onAttackDone) {
        return;
    }
    // A copy: the callback may start the next strike and replace the stored one.
    const std::function<void()> onDone = _onAttackDone;
    onDone();
}

void MonsterAnimator::Hit() {
    Animator->SetTrigger(HitTrigger);
}

void MonsterAnimator::Die() {
    _isDead = true;
    Animator->SetBool(IsDead, true);
}

}  // namespace Scripts::Monster
