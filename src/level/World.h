#pragma once

#include <string>
#include <vector>

#include "level/LevelData.h"

namespace platform {
class GameObject;
class JsonReader;
class Scene;
}  // namespace platform

namespace level {

class Places;

// `world`: the bounds every other place of the level lies in.
[[nodiscard]] WorldData ReadWorld(const platform::JsonReader& reader);
// `zones`, zone 1 first.
[[nodiscard]] std::vector<ZoneData> ReadZones(const platform::JsonReader& reader,
                                              const Places& places);

// The parts of the built world, for its looks.
struct BuiltWorld {
    platform::GameObject* ground = nullptr;
    std::vector<platform::GameObject*> outerWalls;
    platform::GameObject* rock = nullptr;  // null when the level has none
};

// The ground over the whole world, the solid outer walls just outside it (so no place the figure
// can walk to is off the ground) and the solid rock corner.
BuiltWorld BuildWorld(platform::Scene& scene, const LevelData& level);

}  // namespace level
