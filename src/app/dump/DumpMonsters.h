#pragma once

#include <nlohmann/json_fwd.hpp>

namespace platform {
class Scene;
}

namespace app {

// Adds "monsters" (kind, position, health, current state, spawner) and "spawners" (alive count,
// limit, active) to a dump.
void DumpMonsters(platform::Scene& scene, nlohmann::ordered_json& dump);

}  // namespace app
