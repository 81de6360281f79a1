/*
 * Plays the complete built-in level for a simulated minute with the figure parked outside the
 * gate, then checks that the parts work together: monsters reach their points, strike and shake
 * the walls, and at least one is removed. Evidence is gathered while the frames run, because
 * shakes and arrivals pass, while strikes are read afterwards from the silent audio backend's
 * record of calls. The monster dump is then checked against the same running scene, so it
 * describes the state the minute ended in.
 */
#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "app/dump/DumpMonsters.h"
#include "core/EnemysHolder.h"
#include "core/GameState.h"
#include "level/BuiltinScene.h"
#include "monsters/AI/StateMachine.h"
#include "monsters/AI/States/MoveToBaseState.h"
#include "monsters/AgentMoveToTarget.h"
#include "monsters/Wall.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/tween/Tween.h"
#include "player/Player.h"
#include "support/EngineFixture.h"
#include "support/LevelScene.h"

namespace {

using Scripts::Infrastructure::EnemysHolder;

class BuiltinLevel : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The builder has to be registered under the name before Load can find it.
        scene().Register(level::LevelSceneName,
                         level::LevelSceneBuilder(
                             testing_support::BuiltinLevelWith(testing_support::Tutorial::Known)));
        scene().Load(level::LevelSceneName);
    }
};

TEST_F(BuiltinLevel, InAMinuteMonstersStrikeTheWallsAndTheFigureOutsideKillsOne) {
    auto* player = scene().FindObjectOfType<Scripts::Characters::Player>();
    ASSERT_NE(player, nullptr);
    // Just outside the gate, in the unsafe volume.
    const platform::Vec3 outside{0.0f, 0.0f, 13.0f};
    player->transform().SetPosition(outside);
    int kills = 0;
    // The subscription lives until the end of the test. It is declared after the counter that its
    // listener captures, so it is destroyed first.
    const platform::Subscription removed =
        EnemysHolder::Enemys().Removed.Subscribe([&] { ++kills; });

    int atPoints = 0;
    int shakingWalls = 0;
    // Collected once, so the loop relies on the walls outliving the minute. The marches are looked
    // up afresh each second instead, since monsters spawn and die meanwhile.
    const std::vector<Scripts::Monster::Wall*> walls =
        scene().FindObjectsOfType<Scripts::Monster::Wall>();
    for (int second = 0; second < 60; ++second) {
        // A shake lasts 0.2 s: look at the walls every frame, not once a second.
        for (int frame = 0; frame < 60; ++frame) {
            Step();
            for (auto* wall : walls) {
                // Adds 1 for each wall in each frame of a shake, so a single shake of 0.2 s gives
                // about 12. The total shows that shakes happened, not how many.
                shakingWalls += engine().tweens().IsTweening(wall->transform());
            }
        }
        for (auto* march :
             scene().FindObjectsOfType<Scripts::Monster::AI::States::MoveToBaseState>()) {
            const auto* mover = march->AgentMove.get();
            // A march without a point does not count, nor does one still on its way. The sum is of
            // samples, so a monster that stays at its point is counted again each second.
            atPoints +=
                mover != nullptr && march->NearestTarget() != nullptr && mover->IsTargetReached();
        }
    }
    int wallStrikes = 0;
    for (const auto& call : engine().audio().Silent()->Calls()) {
        // Struck well away from the figure: a wall.
        wallStrikes += call.kind == platform::AudioCallKind::ClipAtPoint &&
                       call.clip == "monster strike" &&
                       glm::distance(call.position, outside) > 3.0f;
    }
    EXPECT_FALSE(Scripts::Infrastructure::GameState::State().IsSafe());
    EXPECT_GT(atPoints, 0);
    EXPECT_GT(wallStrikes, 0);
    EXPECT_GT(shakingWalls, 0);  // some shake was under way at a check
    EXPECT_GE(kills, 1);

    nlohmann::ordered_json dump;
    app::DumpMonsters(scene(), dump);
    // Zone 1's two run; the four of the zones still closed wait.
    ASSERT_EQ(dump["spawners"].size(), 6u);
    int running = 0;
    for (const auto& spawner : dump["spawners"]) {
        const bool zoneOne = spawner["name"] == "S1a" || spawner["name"] == "S1b";
        EXPECT_EQ(spawner["active"].get<bool>(), zoneOne) << spawner["name"];
        running += zoneOne;
        if (zoneOne) {
            EXPECT_EQ(spawner["limit"], 2);
        }
    }
    EXPECT_EQ(running, 2);
    ASSERT_FALSE(dump["monsters"].empty());
    // Which of the two spawners made the first monster is left open. Its kind and total health are
    // fixed by the template.
    const auto& first = dump["monsters"][0];
    EXPECT_EQ(first["kind"], "Zombie");
    EXPECT_TRUE(first["spawner"] == "S1a" || first["spawner"] == "S1b");
    EXPECT_TRUE(first["state"].is_string());
    EXPECT_EQ(first["position"].size(), 3u);
    EXPECT_EQ(first["health"]["total"], 20);
}

}  // namespace
