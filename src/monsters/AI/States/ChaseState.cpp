#include "monsters/AI/States/ChaseState.h"

#include "core/GameState.h"
#include "monsters/AI/MonsterStaticData.h"
#include "monsters/AI/StateMachine.h"
#include "monsters/AI/States/AttackPlayerState.h"
#include "monsters/AI/States/MoveToBaseState.h"
#include "monsters/AgentMoveToTarget.h"
#include "monsters/Aggro.h"
#include "monsters/Eyes.h"

namespace Scripts::Monster::AI::States {

void ChaseState::Enter() {
    AgentMove->SwitchOn(Data ? Data->ChaseSpeed : 0.0f);
    _aggroExit = Aggro->TriggerExit.Subscribe([this](platform::GameObject&) { OnAggroExit(); });
}

void ChaseState::Exit() {
    AgentMove->SetEnabled(false);
    _aggroExit.Unsubscribe();
}

void ChaseState::OnUpdate() {
    platform::GameObject* player = Feeling->Player.get();
    // The figure gone or switched off: back to the base rather than chasing nothing.
    if (!IsPresent(player)) {
        StateMachine->Enter<MoveToBaseState>();
        return;
    }
    AgentMove->MoveTo(player->transform());
    if (Scripts::Infrastructure::GameState::State().IsSafe()) {
        StateMachine->Enter<MoveToBaseState>();
        // The march has begun: its newly claimed point is not the figure to strike at.
        return;
    }
    if (AgentMove->IsTargetReached()) {
        StateMachine->Enter<AttackPlayerState>();
    }
}

void ChaseState::OnAggroExit() {
    StateMachine->Enter<MoveToBaseState>();
}

}  // namespace Scripts::Monster::AI::States
