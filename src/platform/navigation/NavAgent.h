#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {

class Navigation;
struct CrowdAgent;

// The agent's settings. Each is checked where it is set; a rejected value is logged and the
// setting kept.
struct NavAgentParams {
    float speed = 3.5f;             // units per second, >= 0
    float acceleration = 8.0f;      // units per second squared, > 0
    float angularSpeed = 120.0f;    // degrees per second, >= 0
    float radius = 0.5f;            // units, >= 0
    float stoppingDistance = 0.0f;  // units, >= 0; it stops at least 0.05 short anyway
    bool updateRotation = true;     // turns the object towards its motion
    bool isStopped = false;         // brakes to a stand, holding its path
};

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
    [[nodiscard]] Vec3 destination() const;
    [[nodiscard]] bool hasDestination() const;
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
    [[nodiscard]] bool hasArrived() const;

    // motion
    [[nodiscard]] const NavAgentParams& params() const { return params_; }
    [[nodiscard]] float speed() const { return params_.speed; }
    void SetSpeed(float unitsPerSecond);
    [[nodiscard]] float acceleration() const { return params_.acceleration; }
    void SetAcceleration(float unitsPerSecondSquared);
    [[nodiscard]] float angularSpeed() const { return params_.angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond);
    // Turns the object towards its motion, about the up axis, at angularSpeed.
    [[nodiscard]] bool updateRotation() const { return params_.updateRotation; }
    void SetUpdateRotation(bool on) { params_.updateRotation = on; }
    [[nodiscard]] float radius() const { return params_.radius; }
    void SetRadius(float units);
    // The agent stops this near the point given to SetDestination (at least 0.05), and never
    // walks or is shoved closer; where the ground does not come that near, it stops at the
    // walkable point nearest to it.
    [[nodiscard]] float stoppingDistance() const { return params_.stoppingDistance; }
    void SetStoppingDistance(float units);
    // Brakes to a stand and holds its path until set running again.
    [[nodiscard]] bool isStopped() const { return params_.isStopped; }
    void SetStopped(bool stopped) { params_.isStopped = stopped; }
    // What the agent moved by in the last frame, world units per second (y is 0).
    [[nodiscard]] Vec3 velocity() const;

    // Puts the object at the walkable point nearest to `position`, at once and without moving
    // through what lies between; keeps the destination. False when the point is not finite.
    bool Warp(const Vec3& position);

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    // The navigation keeps index_ pointing at this agent's record as its pool is compacted.
    friend class Navigation;

    // The crowd's record of this agent; empty while it is not registered.
    [[nodiscard]] const CrowdAgent* record() const;
    void Leave();
    bool CheckSetting(float value, bool allowZero, const char* what);

    NavAgentParams params_;
    Navigation* navigation_ = nullptr;
    int index_ = -1;  // its record in the navigation's pool
};

}  // namespace platform
