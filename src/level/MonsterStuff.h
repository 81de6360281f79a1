#pragma once

#include <string>

#include "platform/core/Math.h"

namespace platform {
class GameObject;
class Navigation;
class Scene;
}  // namespace platform
namespace Scripts::Monster {
class MonsterSpawner;
}

namespace level {

struct MonsterKind;

// Where monsters may walk: the world inside its outer walls, without the base (its interior and
// the gate opening) and the rock in the north-east corner. Zone barriers do not block them.
void ConfigureNavigation(platform::Navigation& navigation);

// Every wall segment under the base (the objects on the Wall layer) becomes a Wall that shakes
// when struck.
void MakeWalls(platform::GameObject& base);

struct SpawnerSettings {
    std::string name;
    platform::Vec3 at{0.0f};
    float cooldown = 5.0f;  // seconds between spawn attempts
    int limit = 10;
};

// A spawner object with its cooldown timer on itself, playing on creation; the spawn point is
// the spawner's own place. Inside a construction scope.
Scripts::Monster::MonsterSpawner& BuildSpawner(platform::Scene& scene, platform::GameObject& parent,
                                               const MonsterKind& kind,
                                               const SpawnerSettings& settings);

// Zone 1's monsters: the base's walls, the navigation grid, the two spawners of Zombies under
// "Monster Stuff" (limit 2, then 4 after 120 s) and the damage debug key.
void BuildMonsterStuff(platform::Scene& scene);

}  // namespace level
