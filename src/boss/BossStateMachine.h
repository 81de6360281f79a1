#pragma once

#include "monsters/AI/StateMachineBase.h"
#include "platform/scene/Required.h"

namespace Scripts::Boss {

namespace States {
class Aiming;
class Idle;
class JumpPreparing;
class JumpToTarget;
class MoveToIdlePoint;
}  // namespace States

// The boss's machine over its five states, with the monsters' mechanics (StateMachineBase). It
// sits on an object of its own under the boss's body: deactivating that object at the boss's
// death ends every decision while the body walks on.
class BossStateMachine : public Scripts::Monster::AI::StateMachineBase {
public:
    // set in the template
    platform::Required<States::Idle> IdleState{"IdleState"};
    platform::Required<States::Aiming> AimingState{"AimingState"};
    platform::Required<States::JumpPreparing> JumpPreparingState{"JumpPreparingState"};
    platform::Required<States::JumpToTarget> JumpToTargetState{"JumpToTargetState"};
    platform::Required<States::MoveToIdlePoint> MoveToIdlePointState{"MoveToIdlePointState"};

protected:
    void OnCreate() override;
};

}  // namespace Scripts::Boss
