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
class AgentMoveToTarget : public platform::Component {
public:
    static constexpr float MinimalDistance = 1.0f;  // units, reach (exactly 1.0 counts)

    // set in the template
    platform::Required<platform::NavAgent> Agent{"Agent"};
    // the point last given to MoveTo
    platform::Handle<platform::Transform> Target;

    // Switches the component (and so the agent) on, walking at `speed` units per second.
    void SwitchOn(float speed);
    // Heads for the point's present position; the destination does not follow it afterwards.
    void MoveTo(platform::Transform& point);
    // Within MinimalDistance of Target in three dimensions; false when there is no Target.
    [[nodiscard]] bool IsTargetReached() const;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace Scripts::Monster
