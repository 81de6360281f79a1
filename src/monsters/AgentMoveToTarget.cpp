#include "monsters/AgentMoveToTarget.h"

#include "platform/navigation/NavAgent.h"
#include "platform/scene/Transform.h"

namespace Scripts::Monster {

void AgentMoveToTarget::OnActivate() {
    Agent->SetEnabled(true);
}

void AgentMoveToTarget::OnDeactivate() {
    Agent->SetEnabled(false);
}

void AgentMoveToTarget::SwitchOn(float speed) {
    SetEnabled(true);
    Agent->SetSpeed(speed);
}

void AgentMoveToTarget::MoveTo(platform::Transform& point) {
    Target = &point;
    Agent->SetDestination(point.position());
}

bool AgentMoveToTarget::IsTargetReached() const {
    const platform::Transform* target = Target.get();
    if (target == nullptr) {
        return false;
    }
    return glm::distance(target->position(), transform().position()) <= MinimalDistance;
}

}  // namespace Scripts::Monster
