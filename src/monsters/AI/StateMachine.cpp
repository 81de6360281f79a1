/*
 * Registers the four states under their types, the keys that Enter<TState>() looks up. Entering a
 * type not listed here would exit the current state and leave the machine with none.
 */
#include "monsters/AI/StateMachine.h"

#include "monsters/AI/States/AttackPlayerState.h"
#include "monsters/AI/States/ChaseState.h"
#include "monsters/AI/States/DeathState.h"
#include "monsters/AI/States/MoveToBaseState.h"

namespace Scripts::Monster::AI {

void StateMachine::OnCreate() {
    AddState<States::ChaseState>(ChaseState.get());
    AddState<States::AttackPlayerState>(attackPlayerState.get());
    AddState<States::MoveToBaseState>(MoveToBaseState.get());
    AddState<States::DeathState>(DeathState.get());
}

}  // namespace Scripts::Monster::AI
