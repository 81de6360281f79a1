#pragma once

#include <nlohmann/json_fwd.hpp>

namespace platform {
class Scene;
}

namespace app {

// Adds "chests" to a dump: the spawner's countdown, the chest out (where, its remaining open
// time), the reward window (phase, the drawn slot and prize, the spin asked for and turned, the
// wheel's angle) and the ledger of what the chests have paid.
void AddChestsToDump(nlohmann::ordered_json& dump, platform::Scene& scene);

}  // namespace app
