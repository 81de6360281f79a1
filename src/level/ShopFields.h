#pragma once

#include "level/LevelData.h"

class ActionFieldWindow;

namespace platform {
class Scene;
}

namespace level {

// The gun shop's and the abilities shop's fields: pads that open their window while the figure
// stands on them. Call it inside a construction scope.
void BuildShopFields(platform::Scene& scene, const LevelData& level);

}  // namespace level
