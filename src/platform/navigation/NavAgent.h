#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/navigation/FlowField.h"
#include "platform/scene/Component.h"

namespace platform {

class Navigation;

// Walks its object over the level's walkability grid towards a destination, following the flow
// field of the destination's cell and keeping clear of other agents. The engine's navigation step
// moves the object's transform once per frame; the object keeps its height (the ground is flat).
//
// Switched off (the component's enabled flag), the agent does not move and holds no path, but
// its body still takes up room: moving agents keep clear of it. Switched on again it starts from
// wherever its object stands, brought onto the nearest walkable spot.
class NavAgent : public Component {
public:
    NavAgent() = default;
    ~NavAgent() override;

    // path
    // Heads for the walkable point nearest to `point`. False, with a logged reason, when the
    // agent is switched off or the point is not finite.
    bool SetDestination(const Vec3& point);
    // The point the agent heads for: the walkable point nearest to the one last given.
    [[nodiscard]] const Vec3& destination() const { return destination_; }
    [[nodiscard]] bool hasDestination() const { return hasDestination_; }
    void ResetPath();
    // A route is known: the field being followed reaches the agent's cell (or there is no grid
    // and the ground is open).
    [[nodiscard]] bool hasPath() const;
    // The field of the present destination is still being built.
    [[nodiscard]] bool pathPending() const;
    // Path length to the destination along the field, straight once the destination is in
    // sight; accurate to about a cell. 0 without a destination, infinity while no route is known.
    [[nodiscard]] float remainingDistance() const;
    // Stopped at the destination, or against others stopped there.
    [[nodiscard]] bool hasArrived() const { return arrivalDepth_ >= 0; }

    // motion
    [[nodiscard]] float speed() const { return speed_; }  // units per second, >= 0
    void SetSpeed(float unitsPerSecond);
    [[nodiscard]] float acceleration() const { return acceleration_; }  // units/s², > 0
    void SetAcceleration(float unitsPerSecondSquared);
    [[nodiscard]] float angularSpeed() const { return angularSpeed_; }  // degrees/s, >= 0
    void SetAngularSpeed(float degreesPerSecond);
    // Turns the object towards its motion, about the up axis, at angularSpeed.
    [[nodiscard]] bool updateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool on) { updateRotation_ = on; }
    [[nodiscard]] float radius() const { return radius_; }  // units, >= 0
    void SetRadius(float units);
    // Units, >= 0: the agent stops this near its destination (at least 0.05).
    [[nodiscard]] float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float units);
    // Brakes to a stand and holds its path until set running again.
    [[nodiscard]] bool isStopped() const { return isStopped_; }
    void SetStopped(bool stopped) { isStopped_ = stopped; }
    // What the agent moved by in the last frame, world units per second (y is 0).
    [[nodiscard]] Vec3 velocity() const { return {velocity_.x, 0.0f, velocity_.y}; }

    // Puts the object at the walkable point nearest to `position`, at once and without moving
    // through what lies between; keeps the destination. False when the point is not finite.
    bool Warp(const Vec3& position);

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    friend class Navigation;

    void ReleaseFields();
    bool CheckSetting(float value, bool allowZero, const char* what);

    Navigation* navigation_ = nullptr;
    int index_ = -1;  // place in the navigation's list

    // settings
    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 120.0f;
    float radius_ = 0.5f;
    float stoppingDistance_ = 0.0f;
    bool updateRotation_ = true;
    bool isStopped_ = false;

    // destination
    Vec3 destination_{0.0f};
    bool hasDestination_ = false;
    int goalCell_ = NavGrid::NoCell;
    std::uint32_t goalVersion_ = 0;  // grid version the destination was resolved on

    // route
    FlowFieldCache::Id field_ = FlowFieldCache::None;    // followed
    FlowFieldCache::Id pending_ = FlowFieldCache::None;  // wanted, still building
    bool routeKnown_ = false;
    Vec2 waypoint_{0.0f};             // (x, z) the agent walks straight towards
    float waypointRemaining_ = 0.0f;  // path length from the waypoint on
    float goalOffset_ = 0.0f;         // from an older field's goal to the destination
    int waypointCell_ = NavGrid::NoCell;
    int waypointAge_ = 0;  // frames since the waypoint was chosen
    bool waypointIsGoal_ = false;

    // motion state
    Vec2 velocity_{0.0f};
    int arrivalDepth_ = -1;   // 0 at the destination, n touching an agent of depth n - 1, -1 not
    int roundSide_ = 0;       // walking round someone: +1 anticlockwise, -1 clockwise, 0 not
    float stalled_ = 0.0f;    // seconds into the present check of progress
    float stallMark_ = 0.0f;  // remaining distance when that check began
    bool resting_ = false;    // gave up in a jam near the destination
    Vec2 restPoint_{0.0f};
};

}  // namespace platform
