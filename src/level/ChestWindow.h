#pragma once

#include "level/LevelData.h"

class ContainerRewardWindow;

namespace platform {
class GameObject;
class JsonReader;
class Scene;
}  // namespace platform

namespace level {

// `chestWindow`: the base money and the eight slots of the wheel, in wheel order; a slot gives
// coins, gems, or both (then only the gems).
[[nodiscard]] ChestWindowData ReadChestWindow(const platform::JsonReader& reader);

// The chest reward window in the windows' safe `area`, hidden until opened: the base money, the
// wheel with its slots and pointer, and the buttons "Chest Claim" and "Chest Spin".
ContainerRewardWindow& BuildChestWindow(platform::Scene& scene, platform::GameObject& area,
                                        const ChestWindowData& data);

}  // namespace level
