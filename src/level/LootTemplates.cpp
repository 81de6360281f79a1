/*
 * Defines the banknote that monsters drop and hooks that drop to a monster's death. The template's
 * builder assembles the note's body, look and loot components and links them to each other;
 * AddBanknoteDrop hands the same template to a spawner on the monster.
 */
#include "level/LootTemplates.h"

#include "characters/Death.h"
#include "level/Layers.h"
#include "level/looks/Effects.h"
#include "level/looks/LootLooks.h"
#include "loot/AlwaysRotation.h"
#include "loot/AntiPhysicsLoot.h"
#include "loot/DisableParticlesWhenPicked.h"
#include "loot/LootDrop.h"
#include "loot/LootItem.h"
#include "loot/LootSpawner.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace level {

platform::Template BanknoteTemplate() {
    // Made on the first call and shared afterwards; callers get copies of this one template.
    static const platform::Template banknote("Banknote", [](platform::GameObject& root) {
        using namespace Scripts::Loot;
        root.SetLayer(Layers::Loot);
        auto& body = root.AddComponent<platform::Rigidbody>();
        root.AddComponent<platform::BoxCollider>(platform::Vec3{0.6f, 0.3f, 0.35f});
        level::DressBanknote(root);
        auto& item = root.AddComponent<LootItem>();
        item.Type = LootType::Money;
        item.Height = 0.3f;
        item.Value = 1;
        auto& drop = root.AddComponent<LootDrop>();
        // The links are pointers to components of the same note, so each component must be added
        // before another refers to it.
        drop.Body = &body;
        auto& antiPhysics = root.AddComponent<AntiPhysicsLoot>();
        antiPhysics.Item = &item;
        antiPhysics.Drop = &drop;
        antiPhysics.Body = &body;
        // The sparkle always bursts upwards, however the note lies.
        platform::GameObject& sparkle =
            root.scene().CreateObject("Pick-up Sparkle", &root.transform());
        // The sparkle has an object of its own so that its rotation can be held while the note
        // turns freely.
        sparkle.AddComponent<AlwaysRotation>()._target = platform::Vec3{-90.0f, 0.0f, 0.0f};
        auto& vfx = root.AddComponent<DisableParticlesWhenPicked>();
        vfx._loot = &item;
        vfx._pickUpVfx =
            &sparkle.AddComponent<platform::ParticleEffect>(EffectSettings(Effect::PickUpSparkle));
    });
    return banknote;
}

Scripts::Loot::LootSpawner& AddBanknoteDrop(platform::GameObject& monster,
                                            Scripts::Characters::Death& death, int banknotes) {
    auto& spawner = monster.AddComponent<Scripts::Loot::LootSpawner>();
    // The spawner refers to the caller's death component, which must outlive it.
    spawner.Death = &death;
    spawner.Loot = BanknoteTemplate();
    spawner.Count = banknotes;
    return spawner;
}

}  // namespace level
