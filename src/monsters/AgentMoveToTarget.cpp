/*
 * Aims the agent and judges arrival from the same body radii, so the halt and the reach stay
 * matched. MoveTo stores the target and picks the stopping distance; IsTargetReached later
 * measures afresh against the target's current position. OnCreate must run before the first
 * MoveTo, because it saves the stopping distance that MoveTo overwrites.
 */
#include "monsters/AgentMoveToTarget.h"

#include <algorithm>
#include <cmath>

#include "platform/navigation/NavAgent.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Scripts::Monster {

namespace {

// The radius of the body standing at `target`: a switched-on character controller, else none.
float BodyRadius(const platform::Transform& target) {
    const auto* body = target.gameObject().GetComponent<platform::CharacterController>();
    if (body == nullptr || !body->isActiveAndEnabled()) {
        return 0.0f;
    }
    // A mirrored object has negative scale, hence the absolute value. The wider horizontal axis
    // counts: radius 0.5 at scale (2, 3, 1) gives 1.0.
    const platform::Vec3 scale = glm::abs(target.lossyScale());
    return body->radius() * std::max(scale.x, scale.z);
}

}  // namespace

void AgentMoveToTarget::OnCreate() {
    _pointStop = Agent->stoppingDistance();
}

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
    // A refused destination keeps the former stopping distance, though Target has already changed.
    if (!Agent->SetDestination(point.position())) {
        return;
    }
    const float targetRadius = BodyRadius(point);
    if (targetRadius <= 0.0f) {
        Agent->SetStoppingDistance(_pointStop);
        return;
    }
    Agent->SetStoppingDistance(Agent->radius() + targetRadius + BodyGap);
}

float AgentMoveToTarget::TouchDistance() const {
    const platform::Transform* target = Target.get();
    if (target == nullptr) {
        return 0.0f;
    }
    const float targetRadius = BodyRadius(*target);
    if (targetRadius <= 0.0f) {
        return 0.0f;
    }
    return Agent->radius() + targetRadius;
}

float AgentMoveToTarget::Reach() const {
    // Radii 0.8 and 0.5 touch at 1.3 and halt at 1.35, so the reach is 1.4; radii 0.3 and 0.3 give
    // only 0.7, so 1.0 holds.
    return std::max(MinimalDistance, TouchDistance() + 2.0f * BodyGap);
}

bool AgentMoveToTarget::IsTargetReached() const {
    const platform::Transform* target = Target.get();
    if (target == nullptr) {
        return false;
    }
    return glm::distance(target->position(), transform().position()) <= Reach();
}

}  // namespace Scripts::Monster
