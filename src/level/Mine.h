#pragma once

#include "level/LevelData.h"
#include "platform/scene/Template.h"

class ActionFieldOpenMine;
class ActionFieldStock;
class ActionFieldUpgradeMine;
class MineLogic;

namespace platform {
class GameObject;
class JsonReader;
class Scene;
class Text;
}  // namespace platform

namespace level {

class Places;

// `mine`: the yard, the mine's levels and its three fields.
[[nodiscard]] MineData ReadMine(const platform::JsonReader& reader, const Places& places);

// The parts of the mine yard, for the dump, the autopilot and tests.
struct Mine {
    MineLogic* logic = nullptr;
    platform::GameObject* fence = nullptr;  // the open-mine field's gate
    ActionFieldOpenMine* open = nullptr;
    platform::Text* openLabel = nullptr;
    ActionFieldStock* stock = nullptr;
    ActionFieldUpgradeMine* upgrade = nullptr;
    platform::Text* upgradeCost = nullptr;
    platform::Text* upgradeLevel = nullptr;
    platform::Text* upgradeSpeed = nullptr;
};

// The gem template: a small gem, nothing the figure can pick up.
[[nodiscard]] platform::Template GemTemplate();

// The mine with its stock places, the fence around its yard, and its open, stock and upgrade
// fields.
Mine BuildMine(platform::Scene& scene, const LevelData& level);

}  // namespace level
