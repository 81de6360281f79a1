/*
 * Listens for deaths only between activation and deactivation, and passes each report to the state
 * machine without looking at the object it names.
 */
#include "monsters/MonsterDeath.h"

#include "characters/Death.h"
#include "monsters/AI/StateMachine.h"
#include "monsters/AI/States/DeathState.h"

namespace Scripts::Monster {

void MonsterDeath::OnActivate() {
    _happened = Death->Happened.Subscribe([this](platform::GameObject&) { OnDeathHappened(); });
}

void MonsterDeath::OnDeactivate() {
    _happened.Unsubscribe();
}

void MonsterDeath::OnDeathHappened() {
    StateMachine->Enter<AI::States::DeathState>();
}

}  // namespace Scripts::Monster
