#pragma once

#include "monsters/AI/State.h"
#include "platform/scene/Required.h"

namespace Scripts::Boss {
class BossStateMachine;
class PlayerFeeling;
class RotateToTarget;
}  // namespace Scripts::Boss

namespace Scripts::Boss::States {

// Turns to the figure for AimingTime; then leaps if the figure is near at that moment, else
// goes back to Idle. The distance is looked at only when the time is up.
class Aiming : public Scripts::Monster::AI::State {
public:
    // set in the template
    platform::Required<BossStateMachine> StateMachine{"StateMachine"};
    platform::Required<Scripts::Boss::RotateToTarget> RotateToTarget{"RotateToTarget"};
    platform::Required<PlayerFeeling> Feeling{"Feeling"};
    float AimingTime = 0.0f;  // seconds

    void Enter() override;
    void Exit() override;

protected:
    void OnUpdate() override;

private:
    float _elapsed = 0.0f;  // seconds in this state
};

}  // namespace Scripts::Boss::States
