/*
 * Walks the player over the paying fields of the whole level and compares dumps taken before and
 * after. The first test pays for a turret, carries ammunition to it and lets it fire at an enemy.
 * The second goes through the paying fields with a wallet one short of the price, then adds the
 * missing coin or gem. Everything happens in one running level, so what a step buys or spends is
 * still there for the next.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/dump/Dump.h"
#include "characters/Health.h"
#include "core/EnemysHolder.h"
#include "core/PlayerData.h"
#include "level/BuiltinScene.h"
#include "level/Layers.h"
#include "loot/Inventory.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"
#include "support/LevelScene.h"
#include "weapons/Bullet.h"

using platform::Vec3;

// The level's fields and turrets, played through and read back from the dump.
class LevelFields : public testing_support::LevelSceneTest {
protected:
    // The capsule's centre at 0.9 is half its height of 1.8, so it stands on the ground. With 1000
    // health it outlasts a few shots, and AddEnemy puts it in the list that nearest-enemy searches
    // go through.
    void Enemy(const Vec3& at) {
        platform::GameObject& enemy = scene().CreateObject("Enemy");
        enemy.SetLayer(level::Layers::Enemy);
        enemy.transform().SetPosition(at);
        enemy.AddComponent<platform::CapsuleCollider>(0.5f, 1.8f, Vec3{0.0f, 0.9f, 0.0f});
        auto& health = enemy.AddComponent<Scripts::Characters::Health>();
        health.Current = health.Total = 1000;
        enemy.AddComponent<Scripts::Weapons::BulletHandler>();
        Scripts::Infrastructure::EnemysHolder::Enemys().AddEnemy(enemy);
    }
};

TEST_F(LevelFields, BuildAndSupplyTheFirstTurret) {
    const nlohmann::ordered_json before = Dump();
    // The turret fields come first; the zone and mine fields follow them.
    ASSERT_GE(before["fields"].size(), 4u);
    const int costs[] = {10, 25, 40, 40};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& field = before["fields"][i];
        EXPECT_EQ(field["name"], "Turret Field T" + std::to_string(i + 1));
        EXPECT_EQ(field["cost"], costs[i]);
        EXPECT_EQ(field["label"], std::to_string(costs[i]));
        EXPECT_EQ(field["completed"], false);
        EXPECT_EQ(before["turrets"][i]["built"], false);
    }

    // The first turret costs 10, so 2 coins must be left in the wallet at the end.
    data->ChangeCoins(12);
    WalkTo({-5.0f, 0.0f, 6.5f}, 1.0f);
    // Away from the pad the player's stack fills up to MaxCount. The walk back to the pad then
    // empties it into the turret.
    WalkTo({0.0f, 0.0f, -7.0f}, 2.5f);
    auto* stack = player->GetComponent<Scripts::Loot::Inventory>();
    EXPECT_EQ(stack->Count(), stack->MaxCount);
    WalkTo({-5.0f, 0.0f, 6.5f}, 1.5f);
    EXPECT_EQ(stack->Count(), 0);

    const nlohmann::ordered_json after = Dump();
    EXPECT_EQ(after["wallet"]["coins"], 2);
    EXPECT_EQ(after["fields"][0]["cost"], 0);
    EXPECT_EQ(after["fields"][0]["label"], "0");
    EXPECT_EQ(after["fields"][0]["completed"], true);
    const auto& t1 = after["turrets"][0];
    EXPECT_EQ(t1["name"], "Turret T1");
    EXPECT_EQ(t1["built"], true);
    // Every item carried is a shot now or waits in the storage; no enemy came.
    EXPECT_EQ(t1["ammunition"], 1);
    // One item is loaded as the shot, so the storage holds one fewer than was carried.
    EXPECT_EQ(t1["storage"], stack->MaxCount - 1);
    EXPECT_EQ(t1["signShown"], false);
    EXPECT_EQ(after["turrets"][1]["built"], false);
    EXPECT_EQ(after["fields"][1]["cost"], 25) << "T2 was never stood on";

    // A monster at the base point by T1, within its reach.
    WalkTo({0.0f, 0.0f, -2.0f}, 0.5f);
    Enemy({-5.0f, 0.0f, 12.0f});
    StepSeconds(1.0f);
    const nlohmann::ordered_json later = Dump();
    EXPECT_LT(later["turrets"][0]["storage"].get<int>(), stack->MaxCount - 1) << "the turret fired";
}

TEST_F(LevelFields, AWalletOneShortOfAFieldsPriceNeverCompletesIt) {
    const Vec3 away{0.0f, 0.0f, -3.0f};
    // The upgrade field sells levels: paid off, it shows the next level's price.
    const struct {
        // gems picks the wallet that pays. levels marks the field that goes on to a next price and
        // so never reads as completed. The order matters, as the cases share one level: the mine
        // is opened before its upgrade is bought.
        const char* name;
        Vec3 pad;
        bool gems;
        bool levels;
    } cases[] = {{"Turret Field T1", {-5, 0, 6.5f}, false, false},
                 {"Turret Field T2", {5, 0, 6.5f}, false, false},
                 {"Turret Field T3", {7.5f, 0, -3}, false, false},
                 {"Turret Field T4", {-7.5f, 0, -4.5f}, false, false},
                 {"Open Mine Field", {-5, 0, -1.8f}, false, false},
                 {"Upgrade Mine Field", {-5, 0, 3.4f}, false, true},
                 {"Zone field 2", {32, 0, 15}, true, false},
                 {"Zone field 3", {0, 0, 47}, true, false}};
    // Takes a new dump on every call, so the answer is current. The entry is returned as a copy,
    // since the dump it sits in ends with the call.
    const auto field = [&](const char* name) {
        const nlohmann::ordered_json dump = Dump();
        for (const auto& entry : dump["fields"]) {
            if (entry["name"] == name) {
                return entry;
            }
        }
        ADD_FAILURE() << "no field " << name;
        return nlohmann::ordered_json{};
    };
    const auto wallet = [&](bool gems) { return gems ? data->Gems() : data->Coins(); };
    // Adds to the balance instead of setting it, and the amount may be negative.
    const auto give = [&](bool gems, int amount) {
        gems ? data->ChangeGems(amount) : data->ChangeCoins(amount);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int price = field(c.name)["cost"].get<int>();
        ASSERT_GT(price, 0);
        // Brings the wallet to exactly one below the price, whatever it held before: a price of 50
        // with an empty wallet gives 49.
        give(c.gems, price - 1 - wallet(c.gems));
        WalkTo(c.pad, 8.0f);
        EXPECT_FALSE(field(c.name)["completed"].get<bool>());
        // All but one is paid, so cost, which counts down, stands at 1 and the wallet at 0.
        EXPECT_EQ(field(c.name)["cost"], 1);
        EXPECT_EQ(wallet(c.gems), 0);
        // The last one, and it is done.
        WalkTo(away, 0.5f);
        give(c.gems, 1);
        WalkTo(c.pad, 4.0f);
        EXPECT_EQ(field(c.name)["completed"].get<bool>(), !c.levels);
        // The cost is now 0 on a finished field, or the next level's price on the upgrade field.
        EXPECT_NE(field(c.name)["cost"], 1);
        EXPECT_EQ(wallet(c.gems), 0);
        WalkTo(away, 0.5f);
    }
}
