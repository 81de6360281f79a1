#pragma once

#include "monsters/AI/State.h"
#include "platform/core/Object.h"
#include "platform/scene/Required.h"

namespace platform {
class Collider;
class NavAgent;
}  // namespace platform
namespace Scripts::Monster {
class MonsterAnimator;
}

namespace Scripts::Monster::AI::States {

// The final state: the monster stops, shows its death pose, shrinks to nothing in 1.5 s and is
// destroyed. Nothing else destroys a dead monster.
class DeathState : public State {
public:
    static constexpr float ShrinkSeconds = 1.5f;

    // set in the template; Body's object is the monster's root
    platform::Required<MonsterAnimator> Animator{"Animator"};
    platform::Required<platform::NavAgent> Agent{"Agent"};
    platform::Required<platform::Collider> Body{"Body"};

    void Enter() override;
    void Exit() override {}

protected:
    void OnDestroy() override;
};

}  // namespace Scripts::Monster::AI::States
