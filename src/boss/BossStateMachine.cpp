/*
 * Registers each state component under its type, which is how the states name their successor in
 * Enter<T>; a state left out here could not be entered that way.
 */
#include "boss/BossStateMachine.h"

#include "boss/States/Aiming.h"
#include "boss/States/Idle.h"
#include "boss/States/JumpPreparing.h"
#include "boss/States/JumpToTarget.h"
#include "boss/States/MoveToIdlePoint.h"

namespace Scripts::Boss {

void BossStateMachine::OnCreate() {
    AddState<States::Idle>(IdleState.get());
    AddState<States::Aiming>(AimingState.get());
    AddState<States::JumpPreparing>(JumpPreparingState.get());
    AddState<States::JumpToTarget>(JumpToTargetState.get());
    AddState<States::MoveToIdlePoint>(MoveToIdlePointState.get());
}

}  // namespace Scripts::Boss
