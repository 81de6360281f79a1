/*
 * Decides afresh every frame between walking and standing, keeping no state of its own.
 */
#include "monsters/AnimateMoving.h"

#include "monsters/MonsterAnimator.h"
#include "platform/navigation/NavAgent.h"

namespace Scripts::Monster {

bool AnimateMoving::ShouldMove() const {
    const platform::NavAgent& agent = *Agent;
    // The enabled test comes first, so a switched-off agent's velocity and path are not read.
    return agent.enabled() && glm::length(agent.velocity()) > MinimalVelocity &&
           agent.remainingDistance() > agent.radius();
}

void AnimateMoving::OnUpdate() {
    if (ShouldMove()) {
        Animator->Move(glm::length(Agent->velocity()));
    } else {
        Animator->StopMoving();
    }
}

}  // namespace Scripts::Monster
