/*
 * Throws the body onto the marker with a tween, waits for the landing, then asks for the walk back
 * and deals the blow.
 */
#include "boss/States/JumpToTarget.h"

#include "audio/SoundManager.h"
#include "boss/BossStateMachine.h"
#include "boss/DamageInRadius.h"
#include "boss/States/MoveToIdlePoint.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace Scripts::Boss::States {

void JumpToTarget::Enter() {
    // Cleared before the new jump starts, or the flag left by the previous leap would end this one
    // on its first update.
    _isCompleted = false;
    if (auto* sound = Scripts::Audio::SoundManager::Instance()) {
        sound->BossHit();
    }
    // The callback only sets a flag, so the change of state happens in OnUpdate and not inside the
    // tween's own step.
    _jump = &System<platform::Tweens>()
                 .Jump(BossBody->transform(), AttackZoneView->transform().position(), JumpPower, 1,
                       Duration)
                 .OnComplete([this] { _isCompleted = true; });
}

void JumpToTarget::OnUpdate() {
    if (_isCompleted) {
        OnAttackCompleted();
    }
}

void JumpToTarget::OnAttackCompleted() {
    StateMachine->Enter<MoveToIdlePoint>();
    DamageInRadius->Execute();
}

void JumpToTarget::Exit() {
    AttackZoneView->SetActive(false);
}

}  // namespace Scripts::Boss::States
