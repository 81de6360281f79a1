#include "level/World.h"

#include "level/Boxes.h"
#include "level/Layers.h"
#include "level/LevelData.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace level {

using platform::GameObject;
using platform::Vec2;

void BuildWorld(platform::Scene& scene, const LevelData& level) {
    const WorldData& world = level.world;
    const Vec2 min = world.bounds.min;
    const Vec2 max = world.bounds.max;
    constexpr float GroundDepth = 1.0f;
    const Vec2 middle = (min + max) * 0.5f;
    const Vec2 size = max - min;
    BuildBox(scene, "Ground", Layers::Default, {middle.x, -GroundDepth * 0.5f, middle.y},
             {size.x, GroundDepth, size.y}, false);

    // The north and south walls reach over the corners.
    GameObject& walls = scene.CreateObject("Outer Walls");
    const float t = world.wallThickness;
    const float h = world.wallHeight;
    BuildGroundBox(scene, "Outer Wall N", Layers::Default,
                   {{min.x - t, max.y}, {max.x + t, max.y + t}}, h, false, &walls);
    BuildGroundBox(scene, "Outer Wall S", Layers::Default,
                   {{min.x - t, min.y - t}, {max.x + t, min.y}}, h, false, &walls);
    BuildGroundBox(scene, "Outer Wall E", Layers::Default, {{max.x, min.y}, {max.x + t, max.y}}, h,
                   false, &walls);
    BuildGroundBox(scene, "Outer Wall W", Layers::Default, {{min.x - t, min.y}, {min.x, max.y}}, h,
                   false, &walls);

    const GroundRect& rock = world.rock;
    if (rock.max.x > rock.min.x && rock.max.y > rock.min.y) {
        BuildGroundBox(scene, "Rock", Layers::Default, rock, h, false);
    }
}

void BuildBarriers(platform::Scene& scene, const LevelData& level) {
    GameObject& parent = scene.CreateObject("Barriers");
    const float half = level.world.wallThickness * 0.5f;
    for (const BarrierData& barrier : level.barriers) {
        // A line along x or z, thickened across it.
        GroundRect area = barrier.line;
        if (area.max.x - area.min.x < area.max.y - area.min.y) {
            area.min.x -= half;
            area.max.x += half;
        } else {
            area.min.y -= half;
            area.max.y += half;
        }
        BuildGroundBox(scene, barrier.name, Layers::Barrier, area, level.world.wallHeight, false,
                       &parent);
    }
}

}  // namespace level
