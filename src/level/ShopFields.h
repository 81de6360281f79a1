#pragma once

#include "level/LevelData.h"

class ActionFieldWindow;
class GunsManager;

namespace platform {
class JsonReader;
class Scene;
}  // namespace platform

namespace level {

class Places;

// `shops`: the two shop fields, the guns on sale and the abilities' tables.
[[nodiscard]] ShopsData ReadShops(const platform::JsonReader& reader, const Places& places);

// The two shop fields, and the gun shop window the first opens.
struct ShopFields {
    ActionFieldWindow* gunShop = nullptr;
    ActionFieldWindow* abilityShop = nullptr;
    GunsManager* gunManager = nullptr;
};

// The gun shop's and the abilities shop's fields: pads that open their window while the figure
// stands on them. Call it inside a construction scope.
ShopFields BuildShopFields(platform::Scene& scene, const LevelData& level);

}  // namespace level
