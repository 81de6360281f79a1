#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

namespace platform {
class Transform;
}
namespace Scripts::Monster {
class MonsterAnimator;
}

namespace Scripts::Boss {

// Turns the boss about the vertical axis towards a target while switched on, showing its moving
// animation meanwhile. The aiming state switches it on and off.
class RotateToTarget : public platform::Component {
public:
    // set in the scene
    float Speed = 5.0f;  // turning rate (interpolation factor per second), and the animator's speed
    platform::Required<Scripts::Monster::MonsterAnimator> Animator{"Animator"};

    void Rotate(platform::Transform& target) { _target = &target; }
    [[nodiscard]] platform::Transform* Target() const { return _target.get(); }

protected:
    void OnUpdate() override;
    void OnDeactivate() override;

private:
    platform::Handle<platform::Transform> _target;
    platform::Vec3 _positionToLook{0.0f};
};

}  // namespace Scripts::Boss
