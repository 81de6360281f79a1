/*
 * Enter hands the figure to the rotator and restarts the clock, OnUpdate picks the next state when
 * time is up, and Exit stops the turning.
 */
#include "boss/States/Aiming.h"

#include "boss/BossStateMachine.h"
#include "boss/PlayerFeeling.h"
#include "boss/RotateToTarget.h"
#include "boss/States/Idle.h"
#include "boss/States/JumpPreparing.h"
#include "platform/core/Time.h"
#include "platform/scene/Scene.h"

namespace Scripts::Boss::States {

void Aiming::Enter() {
    RotateToTarget->SetEnabled(true);
    if (platform::GameObject* player = Feeling->Player.get()) {
        RotateToTarget->Rotate(player->transform());
    }
    // The same state object is entered again and again; without the reset, a second aiming would
    // end on its first update.
    _elapsed = 0.0f;
}

void Aiming::OnUpdate() {
    _elapsed += scene().time().DeltaTime();
    if (_elapsed < AimingTime) {
        return;
    }
    if (Feeling->IsPlayerNear()) {
        StateMachine->Enter<JumpPreparing>();
    } else {
        StateMachine->Enter<Idle>();
    }
}

void Aiming::Exit() {
    RotateToTarget->SetEnabled(false);
}

}  // namespace Scripts::Boss::States
