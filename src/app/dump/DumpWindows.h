#pragma once

#include <nlohmann/json_fwd.hpp>

namespace platform {
class Scene;
}

namespace app {

// Adds "windows" to a dump: each window's id and phase, the one on top, the gun shop's entries
// (state, level, price, upgrade price) and the abilities shop's rows (level, end, next price).
void AddWindowsToDump(nlohmann::ordered_json& dump, platform::Scene& scene);

}  // namespace app
