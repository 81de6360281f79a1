/*
 * Runs the scene with altered level data and checks that the altered values decide what happens.
 * LevelValues changes a turret's data in memory, while OtherLevel patches the level document,
 * parses it as text and loads the scene built from it. In OtherLevel a test calls Load first,
 * since player is null until then. The enemy list is reached through a static call and shared
 * between tests, so it is emptied by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/dump/Dump.h"
#include "characters/Health.h"
#include "core/PlayerData.h"
#include "level/BuiltinScene.h"
#include "level/LevelLoader.h"
#include "level/TurretFields.h"
#include "platform/ui/Ui.h"
#include "player/Player.h"
#include "support/FigureScene.h"
#include "support/LevelFiles.h"
#include "weapons/ShootSystem.h"

using platform::Vec3;

// Values of the level file reach the game objects they are documented to set.
class LevelValues : public testing_support::FigureTest {};

// A turret fires at monsters within the level's fire range of its muzzle, and only those.
TEST_F(LevelValues, ATurretFiresWithinTheLevelsFireRange) {
    constexpr Vec3 TurretAt{10.0f, 0.2f, 0.0f};
    struct Case {
        float fireRange;
        float ahead;  // of the turret, where the monster stands
        bool fires;
    };
    // The cases pair up by distance: at 5 ahead a range of 3 holds fire and 7 fires, at 9 ahead 7
    // holds fire and 9 fires.
    const Case cases[] = {
        {3.0f, 5.0f, false}, {7.0f, 5.0f, true}, {9.0f, 9.0f, true}, {7.0f, 9.0f, false}};
    int index = 0;
    for (const Case& c : cases) {
        // Put together piece by piece: GCC 12 warns falsely on chained concatenation.
        std::string trace = "fire range " + std::to_string(c.fireRange);
        trace += ", monster " + std::to_string(c.ahead) + " ahead";
        SCOPED_TRACE(trace);
        level::TurretData gun = level::BuiltinLevel().turret;
        gun.ammoAmount = 50;  // counted, so it fires in the safe zone too
        // Wider than the farthest monster's 9 and the same in every case, so fireRange alone makes
        // the difference.
        gun.turnRange = 20.0f;
        gun.fireRange = c.fireRange;
        level::TurretField turret;
        {
            platform::Scene::ConstructionScope scope(scene());
            std::string name = "T";
            name += std::to_string(++index);
            turret = level::BuildTurretField(scene(), {name, {{10.0f, -2.0f}}, 10, TurretAt}, gun);
            turret.turret->SetActive(true);
        }
        platform::GameObject& enemy = Enemy(TurretAt + Vec3{0.0f, -0.2f, c.ahead});
        StepSeconds(1.5f);
        // Both ends of the shot must agree: ammunition has left the 50 it began with, and the
        // monster has lost some of its 100 health.
        EXPECT_EQ(turret.shootSystem->AmmoAmount() < 50, c.fires);
        EXPECT_EQ(enemy.GetComponent<Scripts::Characters::Health>()->Current < 100, c.fires);
        // Emptied here so that the next case's turret finds no entry left from this one.
        Scripts::Infrastructure::EnemysHolder::EnemyList().clear();
        scene().Destroy(enemy);
        scene().Destroy(*turret.turret);
        scene().Destroy(*turret.field);
        StepSeconds(2.5f);  // past the last bullet's life
    }
}

// A level file other than the shipped one, built as the game builds it.
class OtherLevel : public testing_support::EngineTest {
protected:
    void Load(const nlohmann::json& patch) {
        Scripts::Infrastructure::EnemysHolder::EnemyList().clear();
        // The patched document is turned back into text, so it passes the same parser as a level
        // file; other.json is the name the parser is given for it.
        const nlohmann::json document = testing_support::PatchedLevel(patch);
        scene().Register(level::LevelSceneName, level::LevelSceneBuilder(level::ParseLevelText(
                                                    document.dump(), "other.json")));
        scene().Load(level::LevelSceneName);
        Step();
        player = scene().FindObjectOfType<Scripts::Characters::Player>();
    }
    void TearDown() override {
        Scripts::Infrastructure::EnemysHolder::EnemyList().clear();
        EngineTest::TearDown();
    }
    // Banknotes that are not the loot factory's: the start money and the hostages' rewards.
    int NotesNotFromTheFactory() {
        int count = 0;
        const nlohmann::ordered_json dump = app::BuildDump(engine(), {});
        for (const auto& item : dump["loot"]["items"]) {
            // factoryMade is read only for Money, because && stops at any other kind.
            count += item["kind"] == "Money" && !item["factoryMade"].get<bool>() ? 1 : 0;
        }
        return count;
    }

    Scripts::Characters::Player* player = nullptr;
};

TEST_F(OtherLevel, AHostageRewardsTheBanknotesItsFileGives) {
    using testing_support::Set;
    Load({Set("/hostages/0/banknotes", 7), Set("/hostages/0/time", 0.5)});
    // The start money is counted too, so the reward is the difference between two counts.
    const int before = NotesNotFromTheFactory();
    player->transform().SetPosition({-28.0f, 0.0f, 25.0f});
    StepSeconds(3.0f);
    EXPECT_EQ(player->GetComponent<PlayerData>()->SavedHostages(), 1);
    EXPECT_EQ(NotesNotFromTheFactory() - before, 7);
}

TEST_F(OtherLevel, AChestComesWhereWhenAndWithWhatItsFileGives) {
    using testing_support::Set;
    // All eight slots are equal, so the claim brings 4 gems whichever slot is drawn.
    nlohmann::json gems = nlohmann::json::array();
    for (int i = 0; i < 8; ++i) {
        gems.push_back({{"gems", 4}});
    }
    Load({Set("/chests/places", {{10, 20}}), Set("/chests/spawnTime", 5),
          Set("/chests/openTime", 0.5), Set("/chestWindow/baseMoney", 7),
          Set("/chestWindow/slots", gems)});
    // 4.9 seconds fall just short of the spawn time of 5; the 0.2 after the check carry the clock
    // past it.
    StepSeconds(4.9f);
    EXPECT_TRUE(app::BuildDump(engine(), {})["chests"]["chest"].is_null());
    StepSeconds(0.2f);
    const nlohmann::ordered_json chest = app::BuildDump(engine(), {})["chests"]["chest"];
    ASSERT_FALSE(chest.is_null());
    EXPECT_EQ(chest["position"][0], 10.0f);
    EXPECT_EQ(chest["position"][2], 20.0f);

    player->transform().SetPosition({10.0f, 0.0f, 20.0f});
    StepSeconds(0.7f);
    auto& ui = engine().ui();
    ASSERT_TRUE(ui.ClickElement("Chest Claim").clickable);
    StepSeconds(0.5f);
    const auto* wallet = player->GetComponent<PlayerData>();
    EXPECT_EQ(wallet->Coins(), 7);
    EXPECT_EQ(wallet->Gems(), 4);
}

TEST_F(OtherLevel, ALevelWithoutChestPlacesHasNoChests) {
    using testing_support::Set;
    // A spawn time of 1 against 3 seconds of play leaves ample time for a chest, so its absence
    // comes from the empty list.
    Load({Set("/chests/places", nlohmann::json::array()), Set("/chests/spawnTime", 1)});
    StepSeconds(3.0f);
    const nlohmann::ordered_json chests = app::BuildDump(engine(), {})["chests"];
    EXPECT_TRUE(chests["spawner"].is_null());
    EXPECT_TRUE(chests["chest"].is_null());
}
