#pragma once

namespace platform {
class Scene;
}

namespace level {

struct LevelData;

// The ground over the whole world, the solid outer walls just outside it (so no place the figure
// can walk to is off the ground) and the solid rock corner.
void BuildWorld(platform::Scene& scene, const LevelData& level);

}  // namespace level
