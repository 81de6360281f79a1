#pragma once

#include <nlohmann/json_fwd.hpp>

namespace platform {
class Scene;
}

namespace app {

// "tutorial": the stage index and the current stage, the stages in order, the caption (shown,
// text), each mark (shown, place), the tutorial events the analytics service received, and
// whether they are still reported; null in a scene without the tutorial.
[[nodiscard]] nlohmann::ordered_json DumpTutorial(platform::Scene& scene);

}  // namespace app
