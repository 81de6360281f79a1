/*
 * Asks PlayerFeeling on each update, and the first near answer hands control to Aiming.
 */
#include "boss/States/Idle.h"

#include "boss/BossStateMachine.h"
#include "boss/PlayerFeeling.h"
#include "boss/States/Aiming.h"

namespace Scripts::Boss::States {

void Idle::OnUpdate() {
    if (Feeling->IsPlayerNear()) {
        StateMachine->Enter<Aiming>();
    }
}

}  // namespace Scripts::Boss::States
