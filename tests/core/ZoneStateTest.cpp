/*
 * Checks the game's safe flag, which reports real changes only, and the enemy list with its
 * nearest-enemy search, removal and clearing. The enemy tests create scene objects through one
 * helper that also registers them, so list order is the order of the helper calls. Counters
 * subscribed to the events show when an event is raised and when it is not.
 */
#include <gtest/gtest.h>

#include "core/EnemysHolder.h"
#include "core/GameState.h"
#include "core/ProcessContext.h"
#include "platform/scene/Scene.h"
#include "support/EngineFixture.h"

using Scripts::Infrastructure::EnemysHolder;
using Scripts::Infrastructure::GameState;

TEST(GameState, ChangedIsRaisedOnlyWhenTheValueChanges) {
    // Declared first, so it is destroyed last, after the subscription made below.
    Scripts::Infrastructure::ProcessContext context;
    GameState& state = GameState::State();
    EXPECT_FALSE(state.IsSafe()) << "unsafe when a run starts";
    int changes = 0;
    platform::Subscription subscription = state.Changed.Subscribe([&] { ++changes; });
    state.SetIsSafe(true);
    // Sets the value it already has, so it must not count: false to true is 1, true to false is 2.
    state.SetIsSafe(true);
    state.SetIsSafe(false);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(state.IsSafe());
}

class Enemies : public testing_support::EngineTest {
protected:
    platform::GameObject& Enemy(const char* name, platform::Vec3 at) {
        platform::GameObject& enemy = scene().CreateObject(name);
        enemy.transform().SetPosition(at);
        EnemysHolder::Enemys().AddEnemy(enemy);
        return enemy;
    }
};

TEST_F(Enemies, NearestEnemyIsStrictlyWithinRangeAndTiesGoToTheEarlierOne) {
    const platform::Vec3 origin{0.0f, 0.0f, 0.0f};
    EXPECT_EQ(EnemysHolder::GetNearestEnemy(origin, 7.0f), nullptr) << "empty list";
    platform::GameObject& atRange = Enemy("at range", {7.0f, 0.0f, 0.0f});
    EXPECT_EQ(EnemysHolder::GetNearestEnemy(origin, 7.0f), nullptr) << "exactly 7 is out";
    // Finding it just past 7 proves that the miss above came from the strict comparison and not
    // from a missing entry.
    EXPECT_EQ(EnemysHolder::GetNearestEnemy(origin, 7.001f), &atRange);
    platform::GameObject& first = Enemy("first", {0.0f, 0.0f, 3.0f});
    // As far away as "first", 3 units, but added later, so it must not replace it.
    Enemy("second", {3.0f, 0.0f, 0.0f});
    EXPECT_EQ(EnemysHolder::GetNearestEnemy(origin, 7.0f), &first);
}

TEST_F(Enemies, HeightCountsInTheDistance) {
    // 4 units away on the ground, but 5 in space: out of a range of 4.5.
    Enemy("tall", {4.0f, 3.0f, 0.0f});
    EXPECT_EQ(EnemysHolder::GetNearestEnemy({0.0f, 0.0f, 0.0f}, 4.5f), nullptr);
    // The hit at 5.5 shows that height was the only reason for the miss at 4.5.
    EXPECT_NE(EnemysHolder::GetNearestEnemy({0.0f, 0.0f, 0.0f}, 5.5f), nullptr);
}

TEST_F(Enemies, RemoveAlwaysRaisesRemovedAndTakesOnlyTheFirstOccurrence) {
    int removed = 0;
    platform::Subscription subscription =
        EnemysHolder::Enemys().Removed.Subscribe([&] { ++removed; });
    platform::GameObject& twice = Enemy("twice", {1.0f, 0.0f, 0.0f});
    // The list now holds the same object two times.
    EnemysHolder::Enemys().AddEnemy(twice);
    platform::GameObject& stranger = scene().CreateObject("stranger");
    // Never added, yet the removal still raises Removed. With the next call that makes 2 events,
    // while only one of the two entries goes.
    EnemysHolder::Enemys().RemoveEnemy(stranger);
    EnemysHolder::Enemys().RemoveEnemy(twice);
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(EnemysHolder::EnemyList().size(), 1u);
}

TEST_F(Enemies, ClearDestroysTheLivingAndSkipsTheGoneWithoutRaising) {
    int removed = 0;
    platform::Subscription subscription =
        EnemysHolder::Enemys().Removed.Subscribe([&] { ++removed; });
    platform::Handle<platform::GameObject> living(Enemy("living", {1.0f, 0.0f, 0.0f}));
    // Destroyed without being removed from the list, which therefore keeps an entry whose object
    // is gone.
    scene().Destroy(Enemy("gone", {2.0f, 0.0f, 0.0f}));
    Step();
    // A gone entry is skipped by the query as well.
    EXPECT_EQ(EnemysHolder::GetNearestEnemy({2.0f, 0.0f, 0.0f}, 0.5f), nullptr);
    EnemysHolder::Enemys().Clear();
    Step();
    EXPECT_FALSE(living);
    EXPECT_TRUE(EnemysHolder::EnemyList().empty());
    EXPECT_EQ(removed, 0);
}
