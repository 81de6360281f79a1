/*
 * Reads the turret settings from the level data and builds each turret together with the pad that
 * pays for it. Reading checks the fields one by one and then the tutorial entries across the whole
 * list. Building makes two separate objects: the turret, inactive, with its gun, ammunition
 * storage and unloading volume, and the field, whose payment component holds the turret and its
 * cost. The pointers gathered in TurretField let other builders, such as the tutorial, reach these
 * parts.
 */
#include "level/TurretFields.h"

#include <string>

#include "fields/ActionFieldTrigger.h"
#include "fields/ActionFieldTurret.h"
#include "level/Figure.h"
#include "level/Hud.h"
#include "level/Layers.h"
#include "level/LevelLimits.h"
#include "level/LevelReading.h"
#include "level/SoundBank.h"
#include "level/looks/Effects.h"
#include "level/looks/FieldLooks.h"
#include "loot/AmmoUnloading.h"
#include "loot/Inventory.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "weapons/RotationToNearest.h"
#include "weapons/ShootSystem.h"
#include "weapons/TurretAmmoStorage.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponHolder.h"

namespace level {

using platform::GameObject;
using platform::Scene;
using platform::Vec3;

namespace {

constexpr float PadHeight = 1.0f;  // of the field's volume, from the ground
// The unloading volume rises with the turret's pop-up (1.3 units) and still holds the figure.
constexpr float UnloadingHeight = 3.5f;

// A world-space label under `parent` at `at`, turned to the camera.
platform::Text& WorldLabelAt(Scene& scene, GameObject& parent, const std::string& name,
                             const std::string& text, const Vec3& at,
                             const platform::Vec4& colour) {
    // The offset goes on the holder, while the caller gets the text below it. The text must exist,
    // as the result is dereferenced.
    GameObject& holder = BuildWorldLabel(scene, parent, name, text, colour);
    holder.transform().SetLocalPosition(at);
    return *holder.GetComponentInChildren<platform::Text>(true);
}

TurretFieldData ReadTurretField(const JsonReader& reader, const Places& places, Names& names) {
    Members m(reader);
    TurretFieldData field;
    const JsonReader name = m.At("name");
    field.name = name.String();
    // The reader of the name goes along with the value, so that a complaint can point at its place
    // in the data.
    names.Add(name, field.name);
    field.pad = ReadPad(m, places);
    field.cost = Amount(m.At("cost"));
    const JsonReader turret = m.At("turret");
    field.turret = ReadVec3(turret);
    places.Check(turret, field.turret);
    field.facingDegrees = Float(m.At("facing"), -360.0, 360.0);
    if (m.Has("tutorialEntry")) {
        // Optional: when it is absent the field keeps its default, and ReadTurretFields takes a
        // negative value as no entry. This range is only a first bound; the exact one depends on
        // how many fields have an entry.
        field.tutorialEntry = Int(m.At("tutorialEntry"), 0, static_cast<int>(MaxTurretFields));
    }
    m.Done();
    return field;
}

}  // namespace

TurretData ReadTurret(const JsonReader& reader) {
    Members m(reader);
    TurretData turret;
    turret.ammoAmount = Int(m.At("ammoAmount"), -1, MaxAmount);
    turret.damage = Amount(m.At("damage"));
    // The lower bound keeps the reload time above zero.
    turret.reload = Float(m.At("reload"), 0.01, 60.0);
    turret.turnRange = Float(m.At("turnRange"), 0.0, 1000.0);
    turret.fireRange = Float(m.At("fireRange"), 0.0, 1000.0);
    turret.storageCapacity = Int(m.At("storageCapacity"), 0, MaxStack);
    m.Done();
    return turret;
}

std::vector<TurretFieldData> ReadTurretFields(const JsonReader& reader, const Places& places) {
    std::vector<TurretFieldData> fields;
    // Shared by the whole list, so that names are compared between fields and not just within one.
    Names names;
    ForEach(reader, 0, MaxTurretFields, [&](const JsonReader& entry) {
        fields.push_back(ReadTurretField(entry, places, names));
    });
    // The tutorial's list of fields: entries 0, 1, ... each pointed at by one field.
    std::size_t entries = 0;
    // Counted before the checks, because the count is the upper limit for each entry.
    for (const TurretFieldData& field : fields) {
        entries += field.tutorialEntry >= 0 ? 1 : 0;
    }
    // With n entries, each below n and no two equal, the numbers 0 to n - 1 are each used once.
    // Entries 0, none and 1 pass; 0, none and 2 fail, since 2 is not below the count of 2.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const int entry = fields[i].tutorialEntry;
        if (entry < 0) {
            continue;
        }
        // Fields were added in the order of the list, so index i finds the same field in the data
        // again for the error's location.
        const JsonReader at = reader.At(i).At("tutorialEntry");
        if (static_cast<std::size_t>(entry) >= entries) {
            at.Fail("must be below " + std::to_string(entries) +
                    ", the number of fields with a tutorial entry");
        }
        // Looking only at earlier fields reports a duplicate once, at the later of the two. Fields
        // without an entry never match, as their value is negative.
        for (std::size_t j = 0; j < i; ++j) {
            if (fields[j].tutorialEntry == entry) {
                at.Fail("is the tutorial entry of /turretFields/" + std::to_string(j) + " too");
            }
        }
    }
    return fields;
}

TurretField BuildTurretField(Scene& scene, const TurretFieldData& settings,
                             const TurretData& gunSettings, const GunsData& guns) {
    using namespace Scripts::Weapons;
    TurretField built;

    // The turret, switched off until its field is paid.
    GameObject& turret = scene.CreateObject("Turret " + settings.name);
    turret.transform().SetPosition(settings.turret);
    turret.transform().SetRotation(platform::Euler(0.0f, settings.facingDegrees, 0.0f));
    built.turret = &turret;

    // Turret, head, barrel and muzzle form a chain of parents, so turning the head carries the
    // rest. The offsets add up: the muzzle sits 0.9 above the turret's origin and 0.9 in front of
    // it.
    GameObject& head = scene.CreateObject("Head", &turret.transform());
    head.transform().SetLocalPosition({0.0f, 0.8f, 0.0f});
    built.head = &head.AddComponent<RotationToNearest>();
    built.head->Range = gunSettings.turnRange;
    GameObject& barrel = scene.CreateObject("Barrel", &head.transform());
    barrel.transform().SetLocalPosition({0.0f, 0.1f, 0.4f});
    built.barrel = &barrel;
    auto& holder = barrel.AddComponent<WeaponHolder>();
    GameObject& muzzle = scene.CreateObject("Muzzle", &barrel.transform());
    muzzle.transform().SetLocalPosition({0.0f, 0.0f, 0.5f});
    // The holder ties the gun to the moving parts: the weapon sits on the turret's root and
    // reaches the muzzle and its flash through this component on the barrel.
    holder.Gun = &muzzle.transform();
    holder._fireParticles =
        &muzzle.AddComponent<platform::ParticleEffect>(EffectSettings(Effect::TurretFlash));

    auto& gun = turret.AddComponent<Weapon>();
    gun._bulletPrototype = BulletTemplate();
    // Turret bullets fly and live as the figure's do.
    gun._bulletSpeed = guns.bulletSpeed;
    gun._bulletLifetime = guns.bulletLife;
    gun._force = gunSettings.damage;
    gun._reloadTimeConfiguration = gunSettings.reload;
    gun._weaponHolder = &holder;
    gun._weaponSound = SoundBank::Get().pistolShot;
    built.shootSystem = &turret.AddComponent<ShootSystem>();
    built.shootSystem->_rifle = &gun;
    built.shootSystem->_ammoAmount = gunSettings.ammoAmount;
    built.shootSystem->_fireRange = gunSettings.fireRange;

    GameObject& storage = scene.CreateObject("Storage", &turret.transform());
    storage.transform().SetLocalPosition({0.0f, 0.3f, -0.6f});
    built.storage = &storage.AddComponent<Scripts::Loot::Inventory>();
    // The storage object is its own container, so its place behind the turret is also where the
    // container is.
    built.storage->Container = &storage.transform();
    built.storage->CurrentItemType = Scripts::Loot::LootType::Ammo;
    built.storage->MaxCount = gunSettings.storageCapacity;

    // WorldLabelAt returns the text, but the sign has to be the label's holder, one parent up, so
    // that switching it hides the whole label.
    built.sign = &WorldLabelAt(scene, turret, "Out Of Ammo", "NO AMMO", {0.0f, 2.2f, 0.0f},
                               {1.0f, 0.3f, 0.2f, 1.0f})
                      .transform()
                      .parent()
                      ->gameObject();
    built.sign->SetActive(false);
    built.ammoStorage = &turret.AddComponent<TurretAmmoStorage>();
    // Links the shooting, the stored ammunition and the sign. The unloading component further down
    // gets the same Inventory, so what is unloaded there is what this storage sees.
    built.ammoStorage->ShootSystem = built.shootSystem;
    built.ammoStorage->Storage = built.storage;
    built.ammoStorage->Inform = built.sign;

    // The unloading volume covers the field's pad, so it exists once the turret does.
    GameObject& unloading = scene.CreateObject("Unloading", &turret.transform());
    unloading.SetLayer(Layers::Zone);
    const platform::Vec2 pad = settings.pad.center;
    const platform::Vec2 padSize = settings.pad.size;
    // Set in world space, because the pad lies apart from the turret that is its parent. The
    // centre is at 3.5 × 0.5 - 0.5 = 1.25, so the box reaches from -0.5 to 3.0 as built. The pad's
    // second coordinate is the world's z.
    unloading.transform().SetPosition({pad.x, UnloadingHeight * 0.5f - 0.5f, pad.y});
    // Along the pad, whichever way the turret faces.
    unloading.transform().SetRotation(platform::QuatIdentity);
    unloading.AddComponent<platform::BoxCollider>(Vec3{padSize.x, UnloadingHeight, padSize.y})
        .SetTrigger(true);
    built.unloading = &unloading.AddComponent<Scripts::Loot::AmmoUnloading>();
    built.unloading->Inventory = built.storage;
    // Switched off only after its children are attached, so the whole turret, unloading volume
    // included, waits for the payment.
    turret.SetActive(false);

    // The field: the pad's volume and the price on a label above it.
    GameObject& field = scene.CreateObject("Turret Field " + settings.name);
    // A scene object of its own and not a child of the turret, since it must stay active while the
    // turret is off.
    field.SetLayer(Layers::Zone);
    // With a height of 1 the centre at 0.5 puts the bottom of the volume on the ground.
    field.transform().SetPosition({pad.x, PadHeight * 0.5f, pad.y});
    field.AddComponent<platform::BoxCollider>(Vec3{padSize.x, PadHeight, padSize.y})
        .SetTrigger(true);
    field.AddComponent<ActionFieldTrigger>();
    built.field = &field;
    built.payment = &field.AddComponent<ActionFieldTurret>();
    built.payment->_cost = settings.cost;
    // The link from the pad to what it pays for: the payment holds the inactive turret.
    built.payment->_turret = &turret;
    built.label = &WorldLabelAt(scene, field, "Cost", std::to_string(settings.cost),
                                {0.0f, 0.7f, 0.0f}, {1.0f, 0.9f, 0.3f, 1.0f});
    built.payment->_costValue = built.label;
    // Comes last, as it is handed the finished set of parts.
    DressTurretField(built);
    return built;
}

// Result i belongs to level.turretFields[i]. The tutorial pairs the two lists by index, so keep
// the order and skip no field.
std::vector<TurretField> BuildTurretFields(Scene& scene, const LevelData& level) {
    std::vector<TurretField> fields;
    for (const TurretFieldData& field : level.turretFields) {
        fields.push_back(BuildTurretField(scene, field, level.turret, level.guns));
    }
    return fields;
}

}  // namespace level
