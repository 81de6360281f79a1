#pragma once

#include "monsters/AI/State.h"
#include "platform/core/Object.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Required.h"

namespace platform {
class Tween;
}
namespace Scripts::Boss {
class BossStateMachine;
class DamageInRadius;
}  // namespace Scripts::Boss

namespace Scripts::Boss::States {

// The leap: a one-second jump of the body onto the marked spot, then the landing blow and the
// walk back.
class JumpToTarget : public Scripts::Monster::AI::State {
public:
    static constexpr float JumpPower = 5.0f;  // units above the straight line at the middle
    static constexpr float Duration = 1.0f;   // seconds

    // set in the template
    platform::Required<BossStateMachine> StateMachine{"StateMachine"};
    platform::Required<Scripts::Boss::DamageInRadius> DamageInRadius{"DamageInRadius"};
    platform::Required<platform::GameObject> BossBody{"BossBody"};
    platform::Required<platform::GameObject> AttackZoneView{"AttackZoneView"};

    void Enter() override;
    void Exit() override;

    // the jump under way, for the boss's death to stop it
    [[nodiscard]] platform::Tween* Jump() const { return _jump.get(); }

protected:
    void OnUpdate() override;

private:
    void OnAttackCompleted();

    bool _isCompleted = false;
    platform::Handle<platform::Tween> _jump;
};

}  // namespace Scripts::Boss::States
