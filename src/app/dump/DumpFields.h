#pragma once

#include <nlohmann/json_fwd.hpp>

namespace platform {
class Scene;
}

namespace app {

// Adds the selling fields (name, remaining cost, label, completed) and the turrets (built,
// shots, storage, sign) to a dump.
void AddFieldsToDump(nlohmann::ordered_json& dump, platform::Scene& scene);

}  // namespace app
