#pragma once

#include "level/LevelData.h"

class Windows;

namespace platform {
class Scene;
}

namespace level {

// The screen-space window layer: the gun shop and the abilities shop, hidden until opened, with
// the prices and tables of the level, and the window service that opens them by id. Buttons
// carry stable names for scripts: "Gun <name> Buy", "Gun <name> Upgrade", "Gun <name>" (selects
// an owned gun), "Ability <row> Buy" (Capacity, Speed, Health) and "<window> Close" (Gun Shop,
// Ability Shop). Call it inside a construction scope.
Windows& BuildWindows(platform::Scene& scene, const LevelData& level);

}  // namespace level
