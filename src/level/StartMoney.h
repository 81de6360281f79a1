#pragma once

#include "level/LevelData.h"

namespace platform {
class GameObject;
class JsonReader;
class Scene;
}  // namespace platform

namespace level {

class Places;

// `startMoney`: the banknotes lying outside the gate at the start.
[[nodiscard]] StartMoneyData ReadStartMoney(const platform::JsonReader& reader,
                                            const Places& places);

// The banknotes that wait outside the gate at the start: a grid of columns × rows around the
// centre, lying still (not launched) and not counted by the loot factory. Returns their parent,
// the opening flight's target.
platform::GameObject& BuildStartMoney(platform::Scene& scene, const StartMoneyData& money);

}  // namespace level
