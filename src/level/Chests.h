#pragma once

#include "level/LevelData.h"

class ChestSpawner;

namespace platform {
class JsonReader;
class Scene;
class Template;
}  // namespace platform

namespace level {

class Places;

// `chests`: the places a chest may appear at, the wait before each one and the stand that opens
// it.
[[nodiscard]] ChestsData ReadChests(const platform::JsonReader& reader, const Places& places);

// A chest: a field pad with the chest on it and the ring that fills while the figure stands
// there, opening the chest window after `openTime` seconds. Made by the loot factory.
[[nodiscard]] platform::Template ChestTemplate(float openTime);

// The chest spawner with its places; null when the level has none.
ChestSpawner* BuildChests(platform::Scene& scene, const LevelData& level);

}  // namespace level
