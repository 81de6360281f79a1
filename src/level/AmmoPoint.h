#pragma once

#include "level/LevelData.h"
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

// The ammunition point inside the base. Call it inside a construction scope.
Scripts::Loot::ActionAmmoTrigger& BuildAmmoPoint(platform::Scene& scene,
                                                 const AmmoPointData& settings);

}  // namespace level
