#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"

namespace platform {
class Tween;
}

namespace Scripts::Weapons {

// Keeps a turret's turning part towards the nearest enemy within its range (10 units), level, over
// about half a second; with nobody near it holds its bearing. It turns whether or not the turret
// can fire.
class RotationToNearest : public platform::Component {
public:
    // set in the scene
    float Range = 10.0f;  // world units from the turning part

    static constexpr float TurnSeconds = 0.5f;  // to reach a new bearing
    static constexpr float SameBearing = 0.5f;  // degrees: closer than this keeps the turn going

protected:
    void OnUpdate() override;
    void OnDeactivate() override;

private:
    platform::Handle<platform::Tween> _turn;
    platform::Quat _bearing = platform::QuatIdentity;  // where the last turn heads
};

}  // namespace Scripts::Weapons
