#pragma once

#include <nlohmann/json_fwd.hpp>

namespace platform {
class Scene;
}

namespace app {

// Adds "zones" (locked, remaining cost, field state, barrier), "hostages" (freed, position,
// progress) and "mine" (opened, level, stock, capacity, its fields' states) to a dump.
void AddZonesToDump(nlohmann::ordered_json& dump, platform::Scene& scene);

}  // namespace app
