/*
 * Turns the level file's world and zone entries into checked data, and later the world data into
 * solid boxes in the scene. The readers run first and report bad input on the JSON entry at fault,
 * so BuildWorld does no checking of its own. Ground coordinates are two-dimensional: their y
 * becomes z in the scene, and height is added when the boxes are built.
 */
#include "level/World.h"

#include <string>

#include "level/Boxes.h"
#include "level/Layers.h"
#include "level/LevelData.h"
#include "level/LevelLimits.h"
#include "level/LevelReading.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace level {

using platform::GameObject;
using platform::Vec2;

WorldData ReadWorld(const JsonReader& reader) {
    Members m(reader);
    WorldData world;
    world.bounds.min = ReadVec2(m.At("min"));
    world.bounds.max = ReadVec2(m.At("max"));
    CheckArea(reader, world.bounds);
    // The walk grid and the flow fields grow with the ground's area.
    const Vec2 size = world.bounds.max - world.bounds.min;
    if (size.x > MaxWorldSize || size.y > MaxWorldSize) {
        std::string message = "spans ";
        message += platform::FormatNumber(size.x) + " x " + platform::FormatNumber(size.y);
        message += " units, more than " + platform::FormatNumber(MaxWorldSize) + " either way";
        reader.Fail(message);
    }
    world.wallHeight = Float(m.At("wallHeight"), 0.5, 100.0);
    world.wallThickness = Float(m.At("wallThickness"), 0.1, 100.0);
    const JsonReader rock = m.At("rock");
    world.rock = ReadRect(rock);
    // The failure is reported on the rock's own entry, not on the whole world, so the message
    // points at the values to change.
    if (!world.bounds.Contains(world.rock)) {
        rock.Fail("reaches beyond the world");
    }
    m.Done();
    return world;
}

// A zone's number is its place in this list counted from 1, so reordering the entries changes what
// zone fields and barriers refer to. At least one zone is required, since zone 1 is the one open
// from the start.
std::vector<ZoneData> ReadZones(const JsonReader& reader, const Places& places) {
    std::vector<ZoneData> zones;
    Names names;
    ForEach(reader, 1, MaxZones, [&](const JsonReader& entry) {
        Members z(entry);
        ZoneData zone;
        const JsonReader name = z.At("name");
        zone.name = name.String();
        names.Add(name, zone.name);
        zone.area = {ReadVec2(z.At("min")), ReadVec2(z.At("max"))};
        CheckArea(entry, zone.area);
        places.Check(entry, zone.area);
        z.Done();
        zones.push_back(zone);
    });
    return zones;
}

BuiltWorld BuildWorld(platform::Scene& scene, const LevelData& level) {
    const WorldData& world = level.world;
    const Vec2 min = world.bounds.min;
    const Vec2 max = world.bounds.max;
    constexpr float GroundDepth = 1.0f;
    const Vec2 middle = (min + max) * 0.5f;
    const Vec2 size = max - min;
    BuiltWorld built;
    // The centre lies half the depth down, at -0.5, which puts the top of the ground at height 0,
    // where the walls and the rock stand.
    built.ground =
        &BuildBox(scene, "Ground", Layers::Default, {middle.x, -GroundDepth * 0.5f, middle.y},
                  {size.x, GroundDepth, size.y}, false);

    // The north and south walls reach over the corners.
    GameObject& walls = scene.CreateObject("Outer Walls");
    const float t = world.wallThickness;
    const float h = world.wallHeight;
    // The inner faces lie exactly on the bounds, so the walls take no room from the world. With
    // bounds from 0 to 10 and a thickness of 1, the north wall covers x -1 to 11 and the east wall
    // z 0 to 10, so the corners are filled and no two walls overlap.
    const struct {
        const char* name;
        GroundRect area;
    } sides[] = {{"Outer Wall N", {{min.x - t, max.y}, {max.x + t, max.y + t}}},
                 {"Outer Wall S", {{min.x - t, min.y - t}, {max.x + t, min.y}}},
                 {"Outer Wall E", {{max.x, min.y}, {max.x + t, max.y}}},
                 {"Outer Wall W", {{min.x - t, min.y}, {min.x, max.y}}}};
    for (const auto& side : sides) {
        built.outerWalls.push_back(
            &BuildGroundBox(scene, side.name, Layers::Default, side.area, h, false, &walls));
    }

    const GroundRect& rock = world.rock;
    // A rectangle without width or without depth means no rock; `built.rock` then stays null.
    if (rock.max.x > rock.min.x && rock.max.y > rock.min.y) {
        built.rock = &BuildGroundBox(scene, "Rock", Layers::Default, rock, h, false);
    }
    return built;
}

}  // namespace level
