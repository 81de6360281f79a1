#include "platform/navigation/NavAgent.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "platform/navigation/Navigation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace platform {

NavAgent::~NavAgent() {
    if (navigation_ != nullptr) {
        ReleaseFields();
        navigation_->Unregister(*this);
    }
}

void NavAgent::OnCreate() {
    navigation_ = &System<Navigation>();
    navigation_->Register(*this);
}

void NavAgent::OnActivate() {
    velocity_ = Vec2{0.0f};
    arrivalDepth_ = -1;
    resting_ = false;
    stalled_ = 0.0f;
    waypointCell_ = NavGrid::NoCell;
    if (navigation_ != nullptr) {
        navigation_->SnapToGrid(*this);
    }
}

void NavAgent::OnDeactivate() {
    ResetPath();
    velocity_ = Vec2{0.0f};
}

void NavAgent::OnDestroy() {
    if (navigation_ != nullptr) {
        ReleaseFields();
        navigation_->Unregister(*this);
        navigation_ = nullptr;
    }
}

void NavAgent::ReleaseFields() {
    if (navigation_ == nullptr) {
        return;
    }
    if (field_ != FlowFieldCache::None) {
        navigation_->fields_.Release(field_);
    }
    if (pending_ != FlowFieldCache::None) {
        navigation_->fields_.Release(pending_);
    }
    field_ = FlowFieldCache::None;
    pending_ = FlowFieldCache::None;
}

bool NavAgent::SetDestination(const Vec3& point) {
    if (!Finite(point)) {
        scene().log().Error("NavAgent on '" + gameObject().name() +
                            "': the destination is not a finite point");
        return false;
    }
    if (!isActiveAndEnabled() || navigation_ == nullptr) {
        scene().log().Warning("NavAgent on '" + gameObject().name() +
                              "': a destination needs the agent switched on");
        return false;
    }
    const int previousCell = goalCell_;
    const bool had = hasDestination_;
    destination_ = point;
    hasDestination_ = true;
    navigation_->Resolve(*this);
    if (!had || goalCell_ != previousCell) {
        arrivalDepth_ = -1;
        resting_ = false;
        stalled_ = 0.0f;
    }
    navigation_->Follow(*this);
    // Within the same cell the route stands; only its end moves.
    if (goalCell_ == previousCell && waypointIsGoal_ && routeKnown_ && goalOffset_ == 0.0f) {
        waypoint_ = Vec2{destination_.x, destination_.z};
    }
    return true;
}

void NavAgent::ResetPath() {
    ReleaseFields();
    hasDestination_ = false;
    goalCell_ = NavGrid::NoCell;
    routeKnown_ = false;
    waypointCell_ = NavGrid::NoCell;
    arrivalDepth_ = -1;
    resting_ = false;
    stalled_ = 0.0f;
}

bool NavAgent::hasPath() const {
    return hasDestination_ && routeKnown_;
}

bool NavAgent::pathPending() const {
    return hasDestination_ && pending_ != FlowFieldCache::None;
}

float NavAgent::remainingDistance() const {
    if (!hasDestination_) {
        return 0.0f;
    }
    if (!routeKnown_) {
        return std::numeric_limits<float>::infinity();
    }
    const Vec3& p = transform().position();
    return glm::length(waypoint_ - Vec2{p.x, p.z}) + waypointRemaining_ + goalOffset_;
}

bool NavAgent::CheckSetting(float value, bool allowZero, const char* what) {
    if (std::isfinite(value) && (value > 0.0f || (allowZero && value == 0.0f))) {
        return true;
    }
    scene().log().Error("NavAgent on '" + gameObject().name() + "': " + what + " must be " +
                        (allowZero ? ">= 0" : "> 0") + ", got " + std::to_string(value));
    return false;
}

void NavAgent::SetSpeed(float unitsPerSecond) {
    if (CheckSetting(unitsPerSecond, true, "speed")) {
        speed_ = unitsPerSecond;
    }
}

void NavAgent::SetAcceleration(float unitsPerSecondSquared) {
    if (CheckSetting(unitsPerSecondSquared, false, "acceleration")) {
        acceleration_ = unitsPerSecondSquared;
    }
}

void NavAgent::SetAngularSpeed(float degreesPerSecond) {
    if (CheckSetting(degreesPerSecond, true, "angular speed")) {
        angularSpeed_ = degreesPerSecond;
    }
}

void NavAgent::SetRadius(float units) {
    if (CheckSetting(units, true, "radius")) {
        radius_ = units;
    }
}

void NavAgent::SetStoppingDistance(float units) {
    if (CheckSetting(units, true, "stopping distance")) {
        stoppingDistance_ = units;
    }
}

bool NavAgent::Warp(const Vec3& position) {
    if (!Finite(position)) {
        scene().log().Error("NavAgent on '" + gameObject().name() +
                            "': Warp needs a finite position");
        return false;
    }
    transform().SetPosition(System<Navigation>().NearestWalkable(position));
    velocity_ = Vec2{0.0f};
    arrivalDepth_ = -1;
    resting_ = false;
    stalled_ = 0.0f;
    waypointCell_ = NavGrid::NoCell;
    return true;
}

}  // namespace platform
