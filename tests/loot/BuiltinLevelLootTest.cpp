/*
 * Plays the whole built-in level rather than a small test scene. One test drives the figure with a
 * forced joystick and reads the result from the JSON dump; the other flips the global safe state
 * and watches the pick-up zone's collider across a restart. Both depend on simulated time being
 * stepped between an action and its check.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/dump/Dump.h"
#include "core/EnemysHolder.h"
#include "core/GameState.h"
#include "level/BuiltinScene.h"
#include "loot/InventoryInteract.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "support/EngineFixture.h"

// The level as shipped: the commander walks out of the gate to the start money, carries it home
// and banks it, and the dump tells each step.
class BuiltinLevelLoot : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The callback stores the restarter whenever it builds the scene, so after a rebuild the
        // pointer refers to the new component.
        scene().Register(level::LevelSceneName, [this](platform::Scene& s) {
            level::BuildBuiltinScene(s);
            restarter = &s.CreateObject("Restart").AddComponent<testing_support::Restarter>();
        });
        scene().Load(level::LevelSceneName);
    }
    // Builds a new dump at each call, so a result is a snapshot: call again after stepping.
    nlohmann::ordered_json Loot() { return app::BuildDump(engine(), app::RunInfo{})["loot"]; }
    void Walk(float vertical, float seconds) {
        engine().input().ForceJoystick(platform::Vec2{0.0f, vertical});
        StepSeconds(seconds);
        // Centres the stick again, otherwise the figure would keep walking through the steps that
        // follow.
        engine().input().ForceJoystick(platform::Vec2{0.0f, 0.0f});
    }
    // Looked up afresh at each call, because a restart replaces the figure and a kept pointer
    // would refer to the old one.
    platform::Collider* PickUpZone() {
        return scene().FindObjectOfType<Scripts::Loot::InventoryInteract>()->Zone.get();
    }
    testing_support::Restarter* restarter = nullptr;
};

TEST_F(BuiltinLevelLoot, TheStartMoneyIsCarriedHomeAndBanked) {
    StepSeconds(8.0f);  // the opening flight
    nlohmann::ordered_json loot = Loot();
    ASSERT_EQ(loot["items"].size(), 10u);
    EXPECT_EQ(loot["factory"]["count"], 0);
    EXPECT_EQ(loot["factory"]["maximum"], 100);
    for (const auto& item : loot["items"]) {
        EXPECT_EQ(item["kind"], "Money");
        EXPECT_FALSE(item["factoryMade"].get<bool>());
    }

    Walk(1.0f, 4.0f);
    // Lets the last banknotes finish their flight to the stack.
    StepSeconds(0.7f);
    loot = Loot();
    EXPECT_EQ(loot["stack"]["kind"], "Money");
    EXPECT_EQ(loot["stack"]["count"], 10);
    EXPECT_EQ(loot["stack"]["capacity"], 10);
    EXPECT_TRUE(loot["stack"]["fullSignShown"].get<bool>());

    // Home through the gate, stopping short of the ammunition point at (0, -7).
    Walk(-1.0f, 4.0f);
    // Ten notes leaving 0.1 s apart take about one second, plus one flight, so two seconds cover
    // it.
    StepSeconds(2.0f);
    loot = Loot();
    EXPECT_EQ(loot["stack"]["count"], 0);
    EXPECT_FALSE(loot["stack"]["fullSignShown"].get<bool>());
    EXPECT_TRUE(loot["items"].empty());
    const nlohmann::ordered_json dump = app::BuildDump(engine(), app::RunInfo{});
    EXPECT_EQ(dump["counters"]["coinsBanked"], 10);
    EXPECT_EQ(dump["wallet"]["coins"], 10);
    EXPECT_EQ(loot["factory"]["count"], 0) << "the start money never held factory places";
}

TEST_F(BuiltinLevelLoot, ANewFigureInAZoneThatIsAlreadySafeStartsWithItsPickUpZoneOff) {
    using Scripts::Infrastructure::GameState;
    Step();
    GameState::State().SetIsSafe(false);
    ASSERT_TRUE(PickUpZone()->enabled());
    GameState::State().SetIsSafe(true);
    ASSERT_FALSE(PickUpZone()->enabled());
    Scripts::Infrastructure::EnemysHolder::Enemys().Clear();
    restarter->armed = true;
    Step(2);
    // The safe state outlives the restart, so the new zone gets no change to react to.
    ASSERT_TRUE(GameState::State().IsSafe());
    EXPECT_FALSE(PickUpZone()->enabled()) << "no change was announced: the zone read the state";
    // A real change must still reach the new zone.
    GameState::State().SetIsSafe(false);
    EXPECT_TRUE(PickUpZone()->enabled());
}
