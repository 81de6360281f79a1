#pragma once

#include <nlohmann/json_fwd.hpp>

namespace platform {
class Scene;
}

namespace app {

// The loot part of the dump: the figure's stack, the loot factory, every loot item in the
// scene, and the run's counters (coins banked, monsters killed).
[[nodiscard]] nlohmann::ordered_json DumpLoot(platform::Scene& scene);

}  // namespace app
