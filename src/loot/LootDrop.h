#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

namespace platform {
class Rigidbody;
}

namespace Scripts::Loot {

// Launches a freshly dropped item: up at 4 to 6 units per second with a little sideways drift
// and a random spin, moved by this component (kinematic, through everything) until it comes back
// down to its start height, where the physics engine takes it over.
class LootDrop : public platform::Component {
public:
    static constexpr float Fall = 10.0f;          // units per second squared
    static constexpr float HandOverBand = 0.25f;  // world units above the start height

    // set in the scene
    platform::Required<platform::Rigidbody> Body{"Body"};

protected:
    void OnActivate() override;
    void OnUpdate() override;

private:
    platform::Vec3 _velocity{0.0f, 1.0f, 0.0f};  // units per second
    platform::Vec3 _startPosition{0.0f};
    platform::Quat _deltaRotation{1.0f, 0.0f, 0.0f, 0.0f};  // per frame
};

}  // namespace Scripts::Loot
