#include "level/Zones.h"

#include <algorithm>
#include <string>

#include "fields/ActionFieldNewZone.h"
#include "level/FieldPads.h"
#include "level/Layers.h"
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

constexpr float BarrierThickness = 1.0f;
constexpr platform::Vec2 ZoneFieldSize{3.0f, 3.0f};

GameObject& BuildBarrier(platform::Scene& scene, const BarrierData& barrier, float height) {
    const platform::Vec2 min = barrier.line.min;
    const platform::Vec2 max = barrier.line.max;
    const platform::Vec2 center = (min + max) * 0.5f;
    const platform::Vec3 size{std::max(max.x - min.x, BarrierThickness), height,
                              std::max(max.y - min.y, BarrierThickness)};
    GameObject& object = scene.CreateObject(barrier.name);
    object.SetLayer(Layers::Barrier);
    object.transform().SetPosition({center.x, height * 0.5f, center.y});
    object.AddComponent<platform::BoxCollider>(size);
    object.AddComponent<platform::MeshRenderer>(platform::Shape::Box,
                                                platform::Vec4{0.55f, 0.2f, 0.9f, 0.45f}, size);
    return object;
}

// Wakes the zone's spawners when `field` is paid off.
Scripts::Monster::EnemyMonsterUnlock* WireSpawners(const ZoneSpawners* zone,
                                                   ActionFieldNewZone& field) {
    if (zone == nullptr) {
        return nullptr;
    }
    auto& unlock = zone->parent->AddComponent<Scripts::Monster::EnemyMonsterUnlock>();
    for (auto* spawner : zone->spawners) {
        unlock.Spawners.emplace_back(spawner);
    }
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
    ForEach(reader, 0, AnySize, [&](const JsonReader& entry) {
        Members z(entry);
        ZoneFieldData field;
        field.name = z.At("name").String();
        const JsonReader at = z.At("at");
        field.at = ReadVec2(at);
        places.Check(at, field.at);
        field.gems = Int(z.At("gems"), 0, AnyCount);
        field.delay = Float(z.At("delay"), 0.0, 3600.0);
        field.currentZone = Int(z.At("currentZone"), 1, zoneCount);
        field.opens = Int(z.At("opens"), 1, zoneCount);
        z.Done();
        fields.push_back(field);
    });
    return fields;
}

std::vector<BarrierData> ReadBarriers(const JsonReader& reader, const LevelData& level) {
    const int zoneCount = static_cast<int>(level.zones.size());
    std::vector<BarrierData> barriers;
    ForEach(reader, 0, AnySize, [&](const JsonReader& entry) {
        Members b(entry);
        BarrierData barrier;
        barrier.name = b.At("name").String();
        barrier.zone = Int(b.At("zone"), 1, zoneCount);
        barrier.line.min = ReadVec2(b.At("min"));
        const JsonReader maxAt = b.At("max");
        barrier.line.max = ReadVec2(maxAt);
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
        for (const BarrierData& barrier : level.barriers) {
            if (barrier.zone == data.opens && built.barrier == nullptr) {
                built.barrier = &BuildBarrier(scene, barrier, level.world.wallHeight);
            }
        }
        GameObject& field = BuildFieldPad(scene, data.name, {data.at, ZoneFieldSize});
        built.field = &field;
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
        built.payment->_backgroundImg = built.label->transform().parent()->gameObject();
        built.filler = &BuildFieldRing(scene, field, "Filler", 1.6f);
        built.filler->gameObject().SetActive(false);
        built.payment->_filler = built.filler;
        built.unlock = WireSpawners(monsters.Zone(data.opens), *built.payment);
        zones.push_back(built);
    }
    return zones;
}

}  // namespace level
