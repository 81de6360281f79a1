#pragma once

#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

namespace platform {
class NavAgent;
class Transform;
}  // namespace platform

namespace Scripts::Monster {

// Walks the monster on the navigation grid to a point and tells when it is within reach. Switching
// the component on and off starts and stops the agent.
//
// A target with a body of its own (the figure's controller) is never walked into: the agent halts
// BodyGap short of touching it, so a chaser cannot shove a figure that stands still. Where the two
// bodies are too large to come within MinimalDistance, the reach grows to just beyond that halt,
// so every monster can still strike.
class AgentMoveToTarget : public platform::Component {
public:
    static constexpr float MinimalDistance = 1.0f;  // units, reach (exactly 1.0 counts)
    static constexpr float BodyGap = 0.05f;         // units left between two bodies

    // set in the template
    platform::Required<platform::NavAgent> Agent{"Agent"};
    // the point last given to MoveTo
    platform::Handle<platform::Transform> Target;

    // Switches the component (and so the agent) on, walking at `speed` units per second.
    void SwitchOn(float speed);
    // Heads for the point's present position; the destination does not follow it afterwards.
    void MoveTo(platform::Transform& point);
    // Within Reach() of Target in three dimensions; false when there is no Target.
    [[nodiscard]] bool IsTargetReached() const;
    // MinimalDistance, or for bodies too large to come that near, 2 × BodyGap beyond touching.
    [[nodiscard]] float Reach() const;

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    // Centre distance at which this monster's body and the target's touch; 0 without a target.
    [[nodiscard]] float TouchDistance() const;

    float _pointStop = 0.0f;  // the agent's stopping distance as the template set it, for points
};

}  // namespace Scripts::Monster
