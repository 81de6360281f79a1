/*
 * Holds the agent still while the strike timer runs, and checks each frame whether to chase again
 * or return to the base. Enter looks the figure up once through Eyes, and Exit switches the agent
 * back on before the next state's Enter runs.
 */
#include "monsters/AI/States/AttackPlayerState.h"

#include "monsters/AI/MonsterStaticData.h"
#include "monsters/AI/StateMachine.h"
#include "monsters/AI/States/ChaseState.h"
#include "monsters/AI/States/MoveToBaseState.h"
#include "monsters/AgentMoveToTarget.h"
#include "monsters/Eyes.h"
#include "monsters/MeleeAttack.h"
#include "platform/core/Time.h"
#include "player/Player.h"

namespace Scripts::Monster::AI::States {

void AttackPlayerState::Enter() {
    // Full, so that the first strike comes in the first frame.
    _strike.SetElapsed(Data ? Data->AttackCooldown : 0.0f);
    Agent->SetEnabled(false);
    platform::GameObject* player = Eyes->Player.get();
    _player = player != nullptr ? player->GetComponent<Scripts::Characters::Player>() : nullptr;
}

void AttackPlayerState::Exit() {
    Agent->SetEnabled(true);
}

void AttackPlayerState::OnUpdate() {
    const Scripts::Characters::Player* player = _player.get();
    // Also covers an Enter that found no figure: the first update then leaves for the base.
    if (player == nullptr || !IsPresent(&player->gameObject())) {
        StateMachine->Enter<MoveToBaseState>();
        return;
    }
    _strike.Update(Data ? Data->AttackCooldown : 0.0f, scene().time().DeltaTime(), Attack.get(),
                   Agent.get());
    if (!Agent->IsTargetReached()) {
        StateMachine->Enter<ChaseState>();
    }
    // Checked even after the switch above: a dead figure out of reach takes the machine through
    // ChaseState and on to MoveToBaseState in the same frame.
    if (player->IsDead) {
        StateMachine->Enter<MoveToBaseState>();
    }
}

}  // namespace Scripts::Monster::AI::States
