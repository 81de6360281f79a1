/*
 * Builds the fixed shell of a level from its world data: a ground slab, four outer walls under one
 * parent object and, if given, a rock. Bounds are flat, so their y becomes the scene's z, and
 * height comes in separately.
 */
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
    // Centred half its depth below zero, which puts the top face at height 0.
    BuildBox(scene, "Ground", Layers::Default, {middle.x, -GroundDepth * 0.5f, middle.y},
             {size.x, GroundDepth, size.y}, false);

    // The north and south walls reach over the corners.
    GameObject& walls = scene.CreateObject("Outer Walls");
    const float t = world.wallThickness;
    const float h = world.wallHeight;
    // With bounds from 0 to 10 and a thickness of 1, this wall runs from x = -1 to 11, while the
    // east and west walls span only 0 to 10, so the corners are filled without overlap.
    BuildGroundBox(scene, "Outer Wall N", Layers::Default,
                   {{min.x - t, max.y}, {max.x + t, max.y + t}}, h, false, &walls);
    BuildGroundBox(scene, "Outer Wall S", Layers::Default,
                   {{min.x - t, min.y - t}, {max.x + t, min.y}}, h, false, &walls);
    BuildGroundBox(scene, "Outer Wall E", Layers::Default, {{max.x, min.y}, {max.x + t, max.y}}, h,
                   false, &walls);
    BuildGroundBox(scene, "Outer Wall W", Layers::Default, {{min.x - t, min.y}, {min.x, max.y}}, h,
                   false, &walls);

    const GroundRect& rock = world.rock;
    // A rectangle without extent on either axis means no rock.
    if (rock.max.x > rock.min.x && rock.max.y > rock.min.y) {
        BuildGroundBox(scene, "Rock", Layers::Default, rock, h, false);
    }
}

}  // namespace level
