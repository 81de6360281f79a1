/*
 * Passes an agent's orders on to Navigation and reads its progress back from the crowd record kept
 * there. OnCreate registers the agent; from then until Leave, index_ picks its record, and a null
 * navigation_ means it is not registered. SetDestination and Warp check their point before handing
 * it over, while the queries fetch the record at each call and fall back to zero or false without
 * one. The settings stay in the component's own params_.
 */
#include "platform/navigation/NavAgent.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "platform/navigation/CrowdAgent.h"
#include "platform/navigation/Navigation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace platform {

NavAgent::~NavAgent() {
    Leave();
}

void NavAgent::OnCreate() {
    navigation_ = &System<Navigation>();
    navigation_->Register(*this);
}

void NavAgent::OnActivate() {
    if (navigation_ != nullptr) {
        navigation_->Restart(index_);
    }
}

void NavAgent::OnDeactivate() {
    if (navigation_ != nullptr) {
        navigation_->SwitchOff(index_);
    }
}

void NavAgent::OnDestroy() {
    Leave();
}

// Runs from both OnDestroy and the destructor; clearing the pointer makes the second call do
// nothing, so the agent is unregistered once.
void NavAgent::Leave() {
    if (navigation_ != nullptr) {
        navigation_->Unregister(*this);
        navigation_ = nullptr;
    }
}

// Null while unregistered, which each query has to check.
const CrowdAgent* NavAgent::record() const {
    return navigation_ != nullptr ? &navigation_->Record(index_) : nullptr;
}

// True means the request was handed on, not that a route exists: the field may still be building
// or the goal out of reach. See hasPath and pathPending.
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
    navigation_->SetDestination(index_, point);
    return true;
}

void NavAgent::ResetPath() {
    if (navigation_ != nullptr) {
        navigation_->ResetPath(index_);
    }
}

Vec3 NavAgent::destination() const {
    const CrowdAgent* agent = record();
    return agent != nullptr ? agent->destination : Vec3{0.0f};
}

bool NavAgent::hasDestination() const {
    const CrowdAgent* agent = record();
    return agent != nullptr && agent->hasDestination;
}

bool NavAgent::hasPath() const {
    const CrowdAgent* agent = record();
    return agent != nullptr && agent->hasDestination && agent->routeKnown;
}

// Can be true together with hasPath, as the agent may follow one field while the wanted one is
// building.
bool NavAgent::pathPending() const {
    const CrowdAgent* agent = record();
    return agent != nullptr && agent->hasDestination && agent->pending != FlowFieldCache::None;
}

// Gives 0 without a destination, so check hasDestination before taking a small value as arrival.
float NavAgent::remainingDistance() const {
    const CrowdAgent* agent = record();
    if (agent == nullptr || !agent->hasDestination) {
        return 0.0f;
    }
    if (!agent->routeKnown) {
        return std::numeric_limits<float>::infinity();
    }
    // Height is ignored. For example, 3 units to the waypoint, 5 from there on and an offset of
    // 0.5 make 8.5.
    const Vec3& p = transform().position();
    return glm::length(agent->waypoint - Vec2{p.x, p.z}) + agent->waypointRemaining +
           agent->goalOffset;
}

bool NavAgent::hasArrived() const {
    const CrowdAgent* agent = record();
    return agent != nullptr && agent->arrivalDepth >= 0;
}

Vec3 NavAgent::velocity() const {
    const CrowdAgent* agent = record();
    // The record's y component is movement along z.
    return agent != nullptr ? Vec3{agent->velocity.x, 0.0f, agent->velocity.y} : Vec3{0.0f};
}

// NaN and infinity fail whatever allowZero says; on false the setters keep the old value.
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
        params_.speed = unitsPerSecond;
    }
}

void NavAgent::SetAcceleration(float unitsPerSecondSquared) {
    // Unlike the other settings, 0 is refused here.
    if (CheckSetting(unitsPerSecondSquared, false, "acceleration")) {
        params_.acceleration = unitsPerSecondSquared;
    }
}

void NavAgent::SetAngularSpeed(float degreesPerSecond) {
    if (CheckSetting(degreesPerSecond, true, "angular speed")) {
        params_.angularSpeed = degreesPerSecond;
    }
}

void NavAgent::SetRadius(float units) {
    if (CheckSetting(units, true, "radius")) {
        params_.radius = units;
    }
}

void NavAgent::SetStoppingDistance(float units) {
    if (CheckSetting(units, true, "stopping distance")) {
        params_.stoppingDistance = units;
    }
}

bool NavAgent::Warp(const Vec3& position) {
    if (!Finite(position)) {
        scene().log().Error("NavAgent on '" + gameObject().name() +
                            "': Warp needs a finite position");
        return false;
    }
    if (navigation_ != nullptr) {
        navigation_->Warp(index_, position);
    } else {
        // Unregistered, the agent has no record to update, so the object itself is placed on the
        // nearest walkable point.
        transform().SetPosition(System<Navigation>().NearestWalkable(position));
    }
    return true;
}

}  // namespace platform
