/*
 * Reads the level's closed state from a dump, then plays one route through it: open the mine with
 * coins, collect its gems, spend them on zone 2 and free a hostage there or beyond. The steps must
 * run in this order, since the mine's gems are part of the price of the zone. The dump is taken
 * again after a step, because it is a snapshot and does not follow the game.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "app/dump/Dump.h"
#include "core/EnemysHolder.h"
#include "core/PlayerData.h"
#include "level/BuiltinScene.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "support/LevelScene.h"
#include "ui/hud/PlayerHUD.h"

using platform::Vec3;

// The level's mine, zones and hostages, played through and read back from the dump.
class LevelZones : public testing_support::LevelSceneTest {
protected:
    // An unknown name is recorded as a failure. Returning false alone would let an EXPECT_FALSE on
    // a misspelt spawner pass.
    bool SpawnerActive(const nlohmann::ordered_json& dump, const std::string& name) {
        for (const auto& spawner : dump["spawners"]) {
            if (spawner["name"] == name) {
                return spawner["active"];
            }
        }
        ADD_FAILURE() << "no spawner " << name;
        return false;
    }
};

TEST_F(LevelZones, TheDumpShowsEverythingClosedAtTheStart) {
    const nlohmann::ordered_json dump = Dump();
    ASSERT_EQ(dump["zones"].size(), 2u);
    const int costs[] = {10, 25};
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& zone = dump["zones"][i];
        // Zones are numbered from 2 in the dump, so index 0 is zone 2 and index 1 is zone 3.
        EXPECT_EQ(zone["zone"], static_cast<int>(i) + 2);
        EXPECT_EQ(zone["locked"], true);
        EXPECT_EQ(zone["remainingCost"], costs[i]);
        EXPECT_EQ(zone["label"], std::to_string(costs[i]));
        EXPECT_EQ(zone["state"], "waiting");
        EXPECT_EQ(zone["barrier"], true);
    }
    ASSERT_EQ(dump["hostages"].size(), 3u);
    for (const auto& hostage : dump["hostages"]) {
        EXPECT_EQ(hostage["freed"], false);
    }
    const auto& mine = dump["mine"];
    EXPECT_EQ(mine["opened"], false);
    EXPECT_EQ(mine["level"], 0);
    EXPECT_EQ(mine["stock"], 0);
    EXPECT_EQ(mine["capacity"], 5);
    EXPECT_EQ(mine["mining"], false);
    EXPECT_EQ(mine["openField"]["remainingCost"], 50);
    EXPECT_EQ(mine["upgradeField"]["label"], "40");
    EXPECT_FALSE(SpawnerActive(dump, "S2a"));
    EXPECT_FALSE(SpawnerActive(dump, "S3a"));
}

TEST_F(LevelZones, OpenTheMineCollectItsFirstGemsOpenZoneTwoAndFreeAHostage) {
    // Exactly the price of opening the mine, so the wallet must end at 0.
    data->ChangeCoins(50);
    WalkTo({-5.0f, 0.0f, -1.8f}, 2.0f);  // the open-mine field
    nlohmann::ordered_json dump = Dump();
    EXPECT_EQ(dump["mine"]["opened"], true);
    EXPECT_EQ(dump["wallet"]["coins"], 0);
    // The fence is switched off and not destroyed: Find still returns it.
    EXPECT_EQ(scene().Find("Mine Fence")->activeSelf(), false);

    // Waits away from the stock field, so the mined gems stay in the stock until they are fetched.
    WalkTo({-3.0f, 0.0f, -5.0f}, 12.5f);
    EXPECT_EQ(Dump()["mine"]["stock"], 2);
    WalkTo({-6.0f, 0.0f, 1.0f}, 1.5f);  // the stock field, inside the yard
    dump = Dump();
    EXPECT_EQ(dump["wallet"]["gems"], 2);
    EXPECT_EQ(dump["mine"]["gemsDelivered"], 2);
    const auto* hud = scene().FindObjectOfType<Scripts::UI::PlayerHUD>();
    EXPECT_EQ(hud->_gemsLabel->text(), "2");

    // With the 2 gems from the mine this makes 10, the whole price of zone 2, so one gem missing
    // from the delivery would leave the zone locked.
    data->ChangeGems(8);
    WalkTo({32.0f, 0.0f, 15.0f}, 2.2f);  // zone field 2
    dump = Dump();
    EXPECT_EQ(dump["zones"][0]["locked"], false);
    EXPECT_EQ(dump["zones"][0]["barrier"], false);
    EXPECT_EQ(dump["wallet"]["gems"], 0);
    EXPECT_TRUE(SpawnerActive(dump, "S2a"));
    EXPECT_TRUE(SpawnerActive(dump, "S2b"));
    // Zone 3 has to sleep on: opening a zone wakes its own spawners only.
    EXPECT_FALSE(SpawnerActive(dump, "S3a"));
    EXPECT_EQ(dump["zones"][1]["locked"], true);

    WalkTo({-28.0f, 0.0f, 25.0f}, 2.3f);  // H1
    dump = Dump();
    EXPECT_EQ(dump["hostages"][0]["freed"], true);
    EXPECT_EQ(dump["hostages"][1]["freed"], false);
    EXPECT_EQ(dump["wallet"]["savedHostages"], 1);
    // The label is read through the HUD found earlier, so it shows that the same HUD follows the
    // change.
    EXPECT_EQ(hud->_hostageLabel->text(), "1");
}
