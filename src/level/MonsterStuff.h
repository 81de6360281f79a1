#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Template.h"

namespace platform {
class GameObject;
class JsonReader;
class Navigation;
class Scene;
}  // namespace platform
namespace Scripts::Monster {
class AgentInput;
class MonsterSpawner;
}  // namespace Scripts::Monster

namespace level {

class Places;
struct BuiltBase;
struct LevelData;
struct SpawnerGroupData;

// `spawnerGroups`, once the zones and the monster kinds they name are read into `level`.
[[nodiscard]] std::vector<SpawnerGroupData> ReadSpawnerGroups(const platform::JsonReader& reader,
                                                              const Places& places,
                                                              const LevelData& level);

// Where monsters may walk: the world inside its outer walls, without the base (its interior, its
// walls and the gate opening) and the rock. Zone barriers do not block them.
void ConfigureNavigation(platform::Navigation& navigation, const LevelData& level);

// Every wall piece of the base becomes a Wall that shakes when struck.
void MakeWalls(const BuiltBase& base);

// A spawner object at `at` with its cooldown timer on itself, playing on creation; the spawn
// point is the spawner's own place. Inside a construction scope.
Scripts::Monster::MonsterSpawner& BuildSpawner(platform::Scene& scene, platform::GameObject& parent,
                                               const std::string& name, const platform::Vec3& at,
                                               const platform::Template& monster, float cooldown,
                                               int limit);

// The spawners of one zone, under one parent.
struct ZoneSpawners {
    int zone = 1;
    platform::GameObject* parent = nullptr;
    std::vector<Scripts::Monster::MonsterSpawner*> spawners;  // in the file's order
};

// What the monsters' builder made, for the zones, the scene builder and tests.
struct MonsterStuff {
    std::vector<ZoneSpawners> zones;  // in the order the zones first appear in the file
    Scripts::Monster::AgentInput* debugKeys = nullptr;

    // The spawners of `zone`, or null when it has none.
    [[nodiscard]] const ZoneSpawners* Zone(int zone) const;
};

// The level's monsters: the walk grid, the base's walls, and every spawner group with its limit
// components. Zone 1's spawners sit under "Monster Stuff" and run from the start; a later zone's
// sit under "Zone N Monsters", switched off until the zone is opened.
MonsterStuff BuildMonsterStuff(platform::Scene& scene, const LevelData& level,
                               const BuiltBase& base);

}  // namespace level
