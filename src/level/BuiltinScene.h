#pragma once

namespace platform {
class Scene;
}

namespace level {

inline constexpr const char* LevelSceneName = "Level";

// A small scene that stands in for the level until the level data is built: the composition
// root, the base and its points.
void BuildBuiltinScene(platform::Scene& scene);

}  // namespace level
