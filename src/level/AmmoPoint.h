#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Template.h"

namespace platform {
class Scene;
}
namespace Scripts::Loot {
class ActionAmmoTrigger;
}

namespace level {

// An ammunition item: a small box worth one turret shot, carried like a banknote. It is worth no
// coins, so ammunition can never be turned into money.
[[nodiscard]] platform::Template AmmoTemplate();

struct AmmoPointSettings {
    platform::Vec3 pad{0.0f, 0.0f, -7.0f};          // centre of the pad, on the ground
    float padSize = 2.5f;                           // square, world units
    platform::Vec3 takingPoint{0.0f, 1.5f, -8.5f};  // where new items appear
    float spawnRadius = 0.5f;
};

// The ammunition point inside the base. Call it inside a construction scope.
Scripts::Loot::ActionAmmoTrigger& BuildAmmoPoint(platform::Scene& scene,
                                                 const AmmoPointSettings& settings = {});

}  // namespace level
