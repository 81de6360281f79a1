#pragma once

#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

namespace platform {
class NavAgent;
}

namespace Scripts::Monster {

class MonsterAnimator;

// Feeds the walk animation from the navigation agent's velocity every frame.
class AnimateMoving : public platform::Component {
public:
    static constexpr float MinimalVelocity = 0.1f;  // units per second

    // set in the template
    platform::Required<platform::NavAgent> Agent{"Agent"};
    platform::Required<MonsterAnimator> Animator{"Animator"};

protected:
    void OnUpdate() override;

private:
    // Moving fast enough with more path left than the agent's radius; never while switched off.
    [[nodiscard]] bool ShouldMove() const;
};

// The same driver under the name some templates use.
class AgentMoveAnimation final : public AnimateMoving {};

}  // namespace Scripts::Monster
