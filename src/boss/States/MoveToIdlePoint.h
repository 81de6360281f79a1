#pragma once

#include "monsters/AI/State.h"
#include "platform/core/Object.h"
#include "platform/scene/Required.h"

namespace platform {
class Transform;
}
namespace Scripts::Monster {
class AgentMoveToTarget;
}
namespace Scripts::Boss {
class BossStateMachine;
}

namespace Scripts::Boss::States {

// Walks back to the idle point after a leap. The walk is bounded: a boss that has not arrived
// after MaxWalkTime (a crowd in the way, ground it cannot cross) waits where it stands instead.
class MoveToIdlePoint : public Scripts::Monster::AI::State {
public:
    // set in the template
    platform::Required<BossStateMachine> StateMachine{"StateMachine"};
    platform::Required<Scripts::Monster::AgentMoveToTarget> Agent{"Agent"};
    platform::Required<platform::Transform> IdlePosition{"IdlePosition"};
    float Speed = 3.5f;         // units per second
    float MaxWalkTime = 15.0f;  // seconds

    void Enter() override;
    void Exit() override;

protected:
    void OnUpdate() override;

private:
    float _elapsed = 0.0f;
};

}  // namespace Scripts::Boss::States
