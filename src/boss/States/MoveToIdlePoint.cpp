/*
 * Sends the agent to the idle point and enters Idle on arrival or timeout, whichever comes first.
 */
#include "boss/States/MoveToIdlePoint.h"

#include "boss/BossStateMachine.h"
#include "boss/States/Idle.h"
#include "monsters/AgentMoveToTarget.h"
#include "platform/core/Time.h"
#include "platform/scene/Scene.h"

namespace Scripts::Boss::States {

void MoveToIdlePoint::Enter() {
    Agent->SwitchOn(Speed);
    Agent->MoveTo(*IdlePosition);
    // Each walk needs its own count: carried over, 8 s from one walk would leave the next only 7
    // of 15.
    _elapsed = 0.0f;
}

void MoveToIdlePoint::OnUpdate() {
    _elapsed += scene().time().DeltaTime();
    if (Agent->IsTargetReached() || _elapsed >= MaxWalkTime) {
        StateMachine->Enter<Idle>();
    }
}

void MoveToIdlePoint::Exit() {
    Agent->SetEnabled(false);
}

}  // namespace Scripts::Boss::States
