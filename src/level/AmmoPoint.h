#pragma once

#include "level/LevelData.h"
#include "platform/scene/Template.h"

namespace platform {
class JsonReader;
class Scene;
}  // namespace platform
namespace Scripts::Loot {
class ActionAmmoTrigger;
}

namespace level {

class Places;

// `ammoPoint`: where the figure loads crates for the turrets.
[[nodiscard]] AmmoPointData ReadAmmoPoint(const platform::JsonReader& reader, const Places& places);

// An ammunition item: a small box worth one turret shot, carried like a banknote. It is worth no
// coins, so ammunition can never be turned into money.
[[nodiscard]] platform::Template AmmoTemplate();

// The ammunition point inside the base. Call it inside a construction scope.
Scripts::Loot::ActionAmmoTrigger& BuildAmmoPoint(platform::Scene& scene,
                                                 const AmmoPointData& settings);

}  // namespace level
