#pragma once

#include "monsters/AI/StateMachineBase.h"
#include "platform/scene/Required.h"

namespace Scripts::Monster::AI {

namespace States {
class AttackPlayerState;
class ChaseState;
class DeathState;
class MoveToBaseState;
}  // namespace States

// A monster's finite-state machine over its four states (StateMachineBase).
class StateMachine : public StateMachineBase {
public:
    // set in the template
    platform::Required<States::ChaseState> ChaseState{"ChaseState"};
    platform::Required<States::AttackPlayerState> attackPlayerState{"attackPlayerState"};
    platform::Required<States::MoveToBaseState> MoveToBaseState{"MoveToBaseState"};
    platform::Required<States::DeathState> DeathState{"DeathState"};

protected:
    void OnCreate() override;
};

}  // namespace Scripts::Monster::AI
