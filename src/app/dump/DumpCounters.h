#pragma once

#include <nlohmann/json_fwd.hpp>

namespace platform {
class Scene;
}

namespace app {

// The run's counters: monsters killed, coins banked, the figure's deaths and turrets built.
[[nodiscard]] nlohmann::ordered_json DumpCounters(platform::Scene& scene);

}  // namespace app
