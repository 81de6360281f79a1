#pragma once

namespace platform {
class Scene;
}

namespace level {

struct LevelData;

// The ground over the whole world, the solid outer walls just outside it (so no place the figure
// can walk to is off the ground) and the solid rock corner.
void BuildWorld(platform::Scene& scene, const LevelData& level);

// The zone barriers under "Barriers", one object per barrier named as in the level: walls the
// figure cannot cross while they stand. Monsters' navigation ignores them.
void BuildBarriers(platform::Scene& scene, const LevelData& level);

}  // namespace level
