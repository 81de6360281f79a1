/*
 * Reads the fields that open zones and the barriers that close them, then builds both and ties
 * them to the monsters' spawners. The order matters: zone fields are checked against the zones
 * already in the level, barriers against the zone fields, and BuildZones relies on both. Zones are
 * numbered from 1, and zone 1 needs no field. In the built scene each zone field carries the
 * payment component, which is given the cost, the barrier and the UI parts, and whose Activated
 * event reaches the spawners through an EnemyMonsterUnlock.
 */
#include "level/Zones.h"

#include <algorithm>
#include <string>

#include "fields/ActionFieldNewZone.h"
#include "level/FieldPads.h"
#include "level/Layers.h"
#include "level/LevelLimits.h"
#include "level/LevelReading.h"
#include "level/MonsterStuff.h"
#include "monsters/EnemyMonsterUnlock.h"
#include "monsters/MonsterSpawner.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace level {

using platform::GameObject;

namespace {

// A barrier is given as a line, which has no extent across; this is the least size it gets along
// either ground axis.
constexpr float BarrierThickness = 1.0f;
constexpr platform::Vec2 ZoneFieldSize{3.0f, 3.0f};

GameObject& BuildBarrier(platform::Scene& scene, const BarrierData& barrier, float height) {
    const platform::Vec2 min = barrier.line.min;
    const platform::Vec2 max = barrier.line.max;
    const platform::Vec2 center = (min + max) * 0.5f;
    // A line from (2, 5) to (10, 5) gives a box 8 by 1 centred on (6, 5). A line shorter than the
    // thickness is widened to it, evenly to both sides of its middle.
    const platform::Vec3 size{std::max(max.x - min.x, BarrierThickness), height,
                              std::max(max.y - min.y, BarrierThickness)};
    GameObject& object = scene.CreateObject(barrier.name);
    object.SetLayer(Layers::Barrier);
    // Raised by half its height, so the barrier's foot is at height 0.
    object.transform().SetPosition({center.x, height * 0.5f, center.y});
    object.AddComponent<platform::BoxCollider>(size);
    object.AddComponent<platform::MeshRenderer>(platform::Shape::Box,
                                                platform::Vec4{0.55f, 0.2f, 0.9f, 0.45f}, size);
    return object;
}

// Wakes the zone's spawners when `field` is paid off.
Scripts::Monster::EnemyMonsterUnlock* WireSpawners(const ZoneSpawners* zone,
                                                   ActionFieldNewZone& field) {
    // Without spawners there is nothing to wake, and the zone's `unlock` stays null.
    if (zone == nullptr) {
        return nullptr;
    }
    // Sits on the object the zone's spawners share as parent, not on the field.
    auto& unlock = zone->parent->AddComponent<Scripts::Monster::EnemyMonsterUnlock>();
    for (auto* spawner : zone->spawners) {
        unlock.Spawners.emplace_back(spawner);
    }
    // The hook keeps a handle, not a reference, because it may be called after the field is gone;
    // the listener then gets an empty subscription instead of reaching into a dead object.
    const platform::Handle<ActionFieldNewZone> source(&field);
    unlock.Zone = [source](std::function<void()> listener) {
        return source ? source->Activated.Subscribe(std::move(listener)) : platform::Subscription{};
    };
    return &unlock;
}

}  // namespace

std::vector<ZoneFieldData> ReadZoneFields(const JsonReader& reader, const Places& places,
                                          const LevelData& level) {
    const int zoneCount = static_cast<int>(level.zones.size());
    std::vector<ZoneFieldData> fields;
    // Grows in step with `fields`, so an index means the same field in both; the reachability
    // check below depends on that.
    std::vector<int> standsIn;  // the zone of each field's place
    Names names;
    ForEach(reader, 0, MaxZones, [&](const JsonReader& entry) {
        Members z(entry);
        ZoneFieldData field;
        const JsonReader name = z.At("name");
        field.name = name.String();
        names.Add(name, field.name);
        const JsonReader at = z.At("at");
        field.at = ReadVec2(at);
        places.Check(at, field.at);
        // ZoneAt answers 0 for a place outside the zones, which cannot clash with a zone number as
        // those start at 1.
        const int zone = level.ZoneAt(field.at);
        if (zone == 0) {
            at.Fail("lies in no zone");
        }
        field.gems = Amount(z.At("gems"));
        field.delay = Float(z.At("delay"), 0.0, 3600.0);
        const JsonReader opens = z.At("opens");
        // The range lets 1 through so that zone 1 gets the more telling message below.
        field.opens = Int(opens, 1, zoneCount);
        if (field.opens == 1) {
            opens.Fail("zone 1 is open from the start");
        }
        if (field.opens == zone) {
            opens.Fail("is the zone the field stands in");
        }
        // Two fields for one zone would have the player pay twice for the same opening. `fields`
        // is in file order, so `i` is also the index of the earlier entry in the JSON.
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].opens == field.opens) {
                opens.Fail("is opened by /zoneFields/" + std::to_string(i) + " too");
            }
        }
        // The zone whose opening the game reports: one before the zone opened.
        const JsonReader current = z.At("currentZone");
        field.currentZone = Int(current, 1, zoneCount);
        // A field that opens zone 3 must give 2 here.
        if (field.currentZone != field.opens - 1) {
            current.Fail("must be " + std::to_string(field.opens - 1) +
                         ", one less than opens, not " + std::to_string(field.currentZone));
        }
        z.Done();
        fields.push_back(field);
        standsIn.push_back(zone);
    });
    // A field can be reached once the zone it stands in is open: zone 1, or one that a field
    // that can be reached opens. Fields that only open each other never are.
    std::vector<bool> open(static_cast<std::size_t>(zoneCount) + 1, false);
    // `open` is indexed by the zone number itself, which is why it is one longer than the number
    // of zones.
    open[1] = true;
    // Repeats until a pass opens nothing, so the order of the fields in the file does not matter.
    // Say the fields lead from 1 to 2, from 3 to 4 and from 2 to 3, in that order: the first pass
    // opens 2 and 3, the second opens 4, the third changes nothing. Each further pass needs a
    // newly opened zone, so the loop ends after at most `zoneCount` passes.
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (open[static_cast<std::size_t>(standsIn[i])] &&
                !open[static_cast<std::size_t>(fields[i].opens)]) {
                open[static_cast<std::size_t>(fields[i].opens)] = true;
                grew = true;
            }
        }
    }
    // Runs only after the loop has settled, since a field that looks cut off in an early pass may
    // be reached in a later one.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!open[static_cast<std::size_t>(standsIn[i])]) {
            reader.At(i).At("at").Fail("lies in zone " + std::to_string(standsIn[i]) +
                                       ", which no field that can be reached opens");
        }
    }
    return fields;
}

std::vector<BarrierData> ReadBarriers(const JsonReader& reader, const Places& places,
                                      const LevelData& level) {
    const int zoneCount = static_cast<int>(level.zones.size());
    std::vector<BarrierData> barriers;
    Names names;
    ForEach(reader, 0, MaxZones, [&](const JsonReader& entry) {
        Members b(entry);
        BarrierData barrier;
        const JsonReader name = b.At("name");
        barrier.name = name.String();
        names.Add(name, barrier.name);
        const JsonReader zone = b.At("zone");
        barrier.zone = Int(zone, 1, zoneCount);
        // A zone field takes its zone's barrier down; without one it is never built.
        const auto opener =
            std::find_if(level.zoneFields.begin(), level.zoneFields.end(),
                         [&](const ZoneFieldData& field) { return field.opens == barrier.zone; });
        // This also turns away a barrier for zone 1, as no zone field may open that zone.
        if (opener == level.zoneFields.end()) {
            zone.Fail("no zone field opens zone " + std::to_string(barrier.zone));
        }
        // One barrier to a zone: the payment component has room for a single one, and BuildZones
        // takes the first match.
        for (std::size_t i = 0; i < barriers.size(); ++i) {
            if (barriers[i].zone == barrier.zone) {
                zone.Fail("is closed by /barriers/" + std::to_string(i) + " already");
            }
        }
        const JsonReader minAt = b.At("min");
        barrier.line.min = ReadVec2(minAt);
        places.Check(minAt, barrier.line.min);
        const JsonReader maxAt = b.At("max");
        barrier.line.max = ReadVec2(maxAt);
        places.Check(maxAt, barrier.line.max);
        // The ground's y is z in the scene. Exactly one of the two must hold: (2, 5) to (10, 5)
        // runs along x, a slanted line gives false for both, and a line whose ends are the same
        // point gives true for both, so equal flags mean a bad line.
        const bool alongX = barrier.line.min.y == barrier.line.max.y;
        const bool alongZ = barrier.line.min.x == barrier.line.max.x;
        if (alongX == alongZ || barrier.line.min.x > barrier.line.max.x ||
            barrier.line.min.y > barrier.line.max.y) {
            maxAt.Fail("a barrier runs along x or along z, from min to max");
        }
        b.Done();
        barriers.push_back(barrier);
    });
    return barriers;
}

std::vector<ZoneField> BuildZones(platform::Scene& scene, const LevelData& level,
                                  const MonsterStuff& monsters) {
    platform::Scene::ConstructionScope scope(scene);
    std::vector<ZoneField> zones;
    for (const ZoneFieldData& data : level.zoneFields) {
        ZoneField built;
        built.zone = data.opens;
        // The barrier is built before the field, because the payment component is handed a pointer
        // to it below.
        for (const BarrierData& barrier : level.barriers) {
            if (barrier.zone == data.opens && built.barrier == nullptr) {
                built.barrier = &BuildBarrier(scene, barrier, level.world.wallHeight);
            }
        }
        GameObject& field = BuildFieldPad(scene, data.name, {data.at, ZoneFieldSize});
        built.field = &field;
        // The disc is shifted down to just above the foot of a volume one unit high: centred at
        // -0.49 and 0.02 thick, it spans -0.50 to -0.48.
        field.AddComponent<platform::MeshRenderer>(
            platform::Shape::Disc, platform::Vec4{0.55f, 0.3f, 0.95f, 1.0f},
            platform::Vec3{ZoneFieldSize.x, 0.02f, ZoneFieldSize.y},
            platform::Vec3{0.0f, -0.49f, 0.0f});
        built.payment = &field.AddComponent<ActionFieldNewZone>();
        built.payment->_cost = data.gems;
        built.payment->_delayTime = data.delay;
        built.payment->_currentZone = data.currentZone;
        built.payment->_nextZoneBarrier = built.barrier;
        built.label = &BuildFieldLabel(scene, field, "Cost", std::to_string(data.gems), 0.9f);
        built.payment->_costValue = built.label;
        // The background is the object the label hangs under, so BuildFieldLabel has to return a
        // label that has a parent.
        built.payment->_backgroundImg = built.label->transform().parent()->gameObject();
        built.filler = &BuildFieldRing(scene, field, "Filler", 1.6f);
        // Starts hidden; the payment component gets the ring as its `_filler` in the next line.
        built.filler->gameObject().SetActive(false);
        built.payment->_filler = built.filler;
        // Comes last because it needs the finished payment component to listen to.
        built.unlock = WireSpawners(monsters.Zone(data.opens), *built.payment);
        zones.push_back(built);
    }
    return zones;
}

}  // namespace level
