#pragma once

#include "monsters/AI/State.h"
#include "platform/scene/Required.h"

namespace Scripts::Boss {
class BossStateMachine;
class PlayerFeeling;
}  // namespace Scripts::Boss

namespace Scripts::Boss::States {

// Waits until the figure comes near, then aims.
class Idle : public Scripts::Monster::AI::State {
public:
    // set in the template
    platform::Required<BossStateMachine> StateMachine{"StateMachine"};
    platform::Required<PlayerFeeling> Feeling{"Feeling"};

    void Enter() override {}
    void Exit() override {}

protected:
    void OnUpdate() override;
};

}  // namespace Scripts::Boss::States
