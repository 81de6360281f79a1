/*
 * Reads the ammunition point's settings, defines the crate as a template and builds the point in
 * the scene. The point is a trigger volume over the pad with a child marking the taking place. Its
 * ActionAmmoTrigger receives that child, the crate template and the spawn radius, and is dressed
 * last, once it is fully set up.
 */
#include "level/AmmoPoint.h"

#include "level/Layers.h"
#include "level/LevelReading.h"
#include "level/looks/LootLooks.h"
#include "loot/ActionAmmoTrigger.h"
#include "loot/AntiPhysicsLoot.h"
#include "loot/LootItem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace level {

using platform::GameObject;

AmmoPointData ReadAmmoPoint(const JsonReader& reader, const Places& places) {
    Members m(reader);
    AmmoPointData ammo;
    // ReadPad is given the members themselves, so the pad's values lie beside `takingPoint` and
    // `spawnRadius`, not in an object of their own.
    ammo.pad = ReadPad(m, places);
    ammo.takingPoint = ReadVec3(m.At("takingPoint"));
    ammo.spawnRadius = Float(m.At("spawnRadius"), 0.0, 100.0);
    m.Done();
    return ammo;
}

platform::Template AmmoTemplate() {
    // Set up on the first call and kept; later calls return copies of this same template.
    static const platform::Template ammo("Ammo", [](GameObject& root) {
        root.SetLayer(Layers::Loot);
        auto& item = root.AddComponent<Scripts::Loot::LootItem>();
        item.Type = Scripts::Loot::LootType::Ammo;
        item.Height = 0.3f;
        item.Value = 0;
        // Made at the point and taken at once: moved by its flight and its stack, not by physics.
        auto& body = root.AddComponent<platform::Rigidbody>();
        body.SetUseGravity(false);
        body.SetKinematic(true);
        root.AddComponent<platform::BoxCollider>(platform::Vec3{0.45f, 0.3f, 0.3f});
        DressAmmoCrate(root);
        // Dropped when the figure dies, it falls.
        auto& antiPhysics = root.AddComponent<Scripts::Loot::AntiPhysicsLoot>();
        antiPhysics.Item = &item;
        antiPhysics.Body = &body;
    });
    return ammo;
}

Scripts::Loot::ActionAmmoTrigger& BuildAmmoPoint(platform::Scene& scene,
                                                 const AmmoPointData& settings) {
    constexpr float padHeight = 1.0f;  // of the volume, from the ground
    const platform::Vec2 pad = settings.pad.center;
    GameObject& point = scene.CreateObject("Ammo Point");
    point.SetLayer(Layers::Zone);
    // The centre is raised by half the height, so the volume stands on the ground and reaches up
    // to 1.0.
    point.transform().SetPosition({pad.x, padHeight * 0.5f, pad.y});
    point
        .AddComponent<platform::BoxCollider>(
            platform::Vec3{settings.pad.size.x, padHeight, settings.pad.size.y})
        .SetTrigger(true);
    GameObject& takingPoint = scene.CreateObject("Ammo Taking Point", &point.transform());
    // Set as a world position after parenting, so the setting names a place in the level, not an
    // offset from the pad.
    takingPoint.transform().SetPosition(settings.takingPoint);
    auto& trigger = point.AddComponent<Scripts::Loot::ActionAmmoTrigger>();
    trigger.AmmoTakingPoint = &takingPoint.transform();
    trigger.AmmoPrefab = AmmoTemplate();
    trigger.SpawnInRadius = settings.spawnRadius;
    DressAmmoPoint(trigger);
    return trigger;
}

}  // namespace level
