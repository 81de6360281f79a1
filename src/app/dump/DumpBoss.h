#pragma once

#include <nlohmann/json_fwd.hpp>

namespace platform {
class Scene;
}

namespace app {

// Adds "boss" (state, health, position, landing marker, dead, escaped; null in a level without
// one), "endScreen" (shown) and "popups" (alive) to a dump.
void AddBossToDump(nlohmann::ordered_json& dump, platform::Scene& scene);

}  // namespace app
