#pragma once

#include <memory>

#include "monsters/AI/State.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Required.h"

namespace Scripts::Monster {
class Aggro;
class AgentMoveToTarget;
class Eyes;
}  // namespace Scripts::Monster

namespace Scripts::Monster::AI {
class StateMachine;
struct MonsterStaticData;
}  // namespace Scripts::Monster::AI

namespace Scripts::Monster::AI::States {

// Runs after the figure; gives up when the figure is in the base or out of sight, strikes once
// within reach.
class ChaseState : public State {
public:
    // set in the template
    platform::Required<AI::StateMachine> StateMachine{"StateMachine"};
    platform::Required<AgentMoveToTarget> AgentMove{"AgentMove"};
    std::shared_ptr<const MonsterStaticData> Data;
    platform::Required<Scripts::Monster::Aggro> Aggro{"Aggro"};
    platform::Required<Eyes> Feeling{"Feeling"};

    void Enter() override;
    void Exit() override;

protected:
    void OnUpdate() override;

private:
    void OnAggroExit();

    platform::Subscription _aggroExit;
};

}  // namespace Scripts::Monster::AI::States
