#pragma once

#include <functional>

namespace platform {
class Scene;
}

namespace level {

struct LevelData;

inline constexpr const char* LevelSceneName = "Level";

// Builds the level's scene from its data: the world, the base, the figure, the camera, the HUD,
// the fields, the monsters.
void BuildLevelScene(platform::Scene& scene, const LevelData& level);

// A scene builder that keeps `level` and builds it on every load, a restart's too.
[[nodiscard]] std::function<void(platform::Scene&)> LevelSceneBuilder(LevelData level);

// The level scene of the built-in level, read once.
void BuildBuiltinScene(platform::Scene& scene);

}  // namespace level
