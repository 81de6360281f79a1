#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Math.h"

namespace platform {
class Engine;
class Text;
}  // namespace platform

namespace app {

struct RunInfo {
    std::uint64_t seed = 1;
    std::uint64_t frames = 0;
    float frameTime = 0.0f;
    double unscaledSeconds = 0.0;
    double realSeconds = 0.0;
    // the seconds of the run at which the autopilot restarted a won level
    std::vector<double> levelsWon;
};

// The snapshot a headless run writes with --dump: the clock, the scene's objects, the services,
// the log.
[[nodiscard]] nlohmann::ordered_json BuildDump(platform::Engine& engine, const RunInfo& run);

// The dump's pieces that every section writes alike: a position as [x, y, z], and a label's text
// (null without a label).
[[nodiscard]] nlohmann::ordered_json DumpVector(const platform::Vec3& v);
[[nodiscard]] nlohmann::ordered_json DumpLabel(const platform::Text* label);

}  // namespace app
