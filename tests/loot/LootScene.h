#pragma once

#include <vector>

#include "characters/Death.h"
#include "characters/Health.h"
#include "core/AllServices.h"
#include "core/GameState.h"
#include "level/Hud.h"
#include "level/LootTemplates.h"
#include "loot/Inventory.h"
#include "loot/LootDrop.h"
#include "loot/LootFactory.h"
#include "loot/LootItem.h"
#include "loot/LootSpawner.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "support/FigureScene.h"
#include "ui/hud/PlayerHUD.h"

namespace testing_support {

// The figure of the level with its stack, on open ground, and loot to put around it. The zone
// starts unsafe (outside the base) unless a test says otherwise.
class LootTest : public FigureTest {
protected:
    void SetUp() override {
        FigureTest::SetUp();
        // The HUD the banknotes fly to, registered before anyone looks it up.
        hud = &level::BuildHud(scene());
        Scripts::Infrastructure::AllServices::Instance().RegisterSingle<Scripts::UI::PlayerHUD>(
            hud);
        Step();
        Scripts::Infrastructure::GameState::State().SetIsSafe(false);
        Step();
    }

    static Scripts::Loot::LootFactory& Factory() {
        return *Scripts::Infrastructure::AllServices::Instance()
                    .Single<Scripts::Loot::LootFactory>();
    }
    Scripts::Loot::Inventory& Stack() { return *figure.inventory; }
    void MoveFigure(const platform::Vec3& to) {
        figure.root->transform().SetPosition(to);
        Step(3);
    }

    // A banknote lying still at `at`, made outside the factory (as the start money is).
    Scripts::Loot::LootItem& Banknote(const platform::Vec3& at) {
        platform::Scene::ConstructionScope scope(scene());
        platform::GameObject& note =
            scene().Clone(level::BanknoteTemplate(), at, platform::QuatIdentity);
        note.GetComponent<Scripts::Loot::LootDrop>()->SetEnabled(false);
        return *note.GetComponent<Scripts::Loot::LootItem>();
    }

    // An ammunition item: the same shape, of kind Ammo.
    static platform::Template AmmoTemplate() {
        return platform::Template("Ammo", [](platform::GameObject& root) {
            root.SetLayer(level::Layers::Loot);
            auto& body = root.AddComponent<platform::Rigidbody>();
            body.SetKinematic(true);
            body.SetUseGravity(false);
            root.AddComponent<platform::BoxCollider>(platform::Vec3{0.4f, 0.3f, 0.4f});
            root.AddComponent<Scripts::Loot::LootItem>().Type = Scripts::Loot::LootType::Ammo;
        });
    }
    Scripts::Loot::LootItem& Ammo(const platform::Vec3& at) {
        return *scene()
                    .Clone(AmmoTemplate(), at, platform::QuatIdentity)
                    .GetComponent<Scripts::Loot::LootItem>();
    }

    // Puts items straight onto the figure's stack, as the pick-up zone would.
    void Carry(int banknotes) {
        for (int i = 0; i < banknotes; ++i) {
            Stack().Pickup(
                Banknote(figure.root->transform().position() + platform::Vec3{0.0f, 0.2f, 0.0f}));
        }
    }

    // What a monster template carries for its loot: health, death and a loot spawner.
    struct Monster {
        platform::GameObject* root = nullptr;
        Scripts::Characters::Health* health = nullptr;
        Scripts::Loot::LootSpawner* spawner = nullptr;
    };
    Monster MakeMonster(const platform::Vec3& at, int count) {
        Monster monster;
        platform::Scene::ConstructionScope scope(scene());
        monster.root = &scene().CreateObject("Monster");
        monster.root->transform().SetPosition(at);
        monster.health = &monster.root->AddComponent<Scripts::Characters::Health>();
        monster.health->Current = 20;
        monster.health->Total = 20;
        auto& death = monster.root->AddComponent<Scripts::Characters::Death>();
        death.Health = monster.health;
        monster.spawner = &level::AddBanknoteDrop(*monster.root, death, count);
        return monster;
    }

    // Banknotes in the scene that no stack holds and no flight carries.
    std::vector<Scripts::Loot::LootItem*> LooseBanknotes() {
        std::vector<Scripts::Loot::LootItem*> loose;
        for (auto* item : scene().FindObjectsOfType<Scripts::Loot::LootItem>()) {
            if (!item->IsPicked && !item->gameObject().IsDestroying()) {
                loose.push_back(item);
            }
        }
        return loose;
    }

    Scripts::UI::PlayerHUD* hud = nullptr;
};

}  // namespace testing_support
