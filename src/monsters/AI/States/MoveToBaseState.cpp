/*
 * Walks to a target point and strikes there on a cooldown, until Aggro reports a living figure
 * outside the base and the chase begins. A claim adds one to the point's CountOfApplicants, and
 * _nearestTarget remembers which point that was. Exit, destruction and a change of point all go
 * through Release, so each claim is taken back from the point that got it.
 */
#include "monsters/AI/States/MoveToBaseState.h"

#include "core/GameState.h"
#include "core/TargetPoint.h"
#include "monsters/AI/MonsterStaticData.h"
#include "monsters/AI/StateMachine.h"
#include "monsters/AI/States/ChaseState.h"
#include "monsters/AgentMoveToTarget.h"
#include "monsters/Aggro.h"
#include "monsters/Eyes.h"
#include "monsters/MeleeAttack.h"
#include "platform/core/Time.h"
#include "player/Player.h"

namespace Scripts::Monster::AI::States {

void MoveToBaseState::Enter() {
    AgentMove->SwitchOn(Data ? Data->MovementSpeed : 0.0f);
    Claim();
    _aggroStay =
        Aggro->TriggerStay.Subscribe([this](platform::GameObject& object) { OnAggroStay(object); });
}

void MoveToBaseState::Exit() {
    Release();
    AgentMove->SetEnabled(false);
    _aggroStay.Unsubscribe();
}

void MoveToBaseState::Claim() {
    TargetPoint* point = Feeling->GetNearestTarget();
    _nearestTarget = point;
    if (point == nullptr) {
        return;
    }
    point->CountOfApplicants += 1;
    AgentMove->MoveTo(point->transform());
}

void MoveToBaseState::Release() {
    if (TargetPoint* point = _nearestTarget.get()) {
        point->CountOfApplicants -= 1;
    }
    // Forgetting the point makes a second Release do nothing: Exit followed by OnDestroy takes a
    // count of 3 to 2, not to 1.
    _nearestTarget.Reset();
}

void MoveToBaseState::OnDestroy() {
    Release();
}

void MoveToBaseState::OnUpdate() {
    const TargetPoint* point = _nearestTarget.get();
    // A point taken away mid-walk (or none to be had yet): head for another.
    if (point == nullptr || !point->isActiveAndEnabled()) {
        // Released first, since a point that is merely switched off still holds this claim. While
        // no point is found, this repeats every frame.
        Release();
        Claim();
        return;
    }
    // The strike timer is not updated on the way, so walking time does not count towards the
    // cooldown.
    if (!AgentMove->IsTargetReached()) {
        return;
    }
    _strike.Update(Data ? Data->AttackCooldown : 0.0f, scene().time().DeltaTime(), Attack.get(),
                   AgentMove.get());
}

void MoveToBaseState::OnAggroStay(platform::GameObject& object) {
    if (Scripts::Infrastructure::GameState::State().IsSafe()) {
        return;
    }
    // Only the figure counts, whatever else the volume may meet.
    const auto* player = object.GetComponent<Scripts::Characters::Player>();
    if (player == nullptr) {
        return;
    }
    // Set before the switch, because ChaseState reads Feeling->Player in its update and turns back
    // to the base without it.
    Feeling->Player = &object;
    if (!player->IsDead) {
        StateMachine->Enter<ChaseState>();
    }
}

}  // namespace Scripts::Monster::AI::States
