/*
 * Checks the autopilot's decisions in the boss fight and after a won level, then lets it play
 * whole levels. The goal tests build an AutopilotView by hand and ask the goal for its Priority,
 * where 0 means it does not want to act, and then for its Order. No scene runs there, so positions
 * and times are exact. The last test runs the headless game with a fixed seed and reads the result
 * from its printed report.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/autopilot/AutopilotBoss.h"
#include "app/autopilot/AutopilotGoal.h"

using app::AutopilotView;
using platform::Vec3;

namespace {

// A figure and a boss, both at full health, with no barrier and no marker shown; each test changes
// what its case needs. The distance checks below repeat the two radii, 3.0 and 2.5, as plain
// numbers, so they must change together.
AutopilotView Fight(const Vec3& figure, const Vec3& boss) {
    AutopilotView view;
    view.hasFigure = true;
    view.figure = figure;
    view.health = 100;
    view.healthTotal = 100;
    AutopilotView::Boss sight;
    sight.at = boss;
    sight.health = 600;
    sight.healthTotal = 600;
    sight.markerRadius = 3.0f;
    sight.damageRadius = 2.5f;
    view.boss = sight;
    return view;
}

// Leaves out the height: distances here are measured on the ground.
float Flat(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

TEST(AutopilotBoss, ItGoesForTheBossOnlyWhenTheWayIsOpenAndItIsStrongEnough) {
    const Vec3 boss{0.0f, 0.0f, 78.0f};
    // A thin wall across the level at z = 50, between the figure at z = 20 and the boss at z = 78.
    const AutopilotView::Area barrier{{-35.0f, 49.9f}, {35.0f, 50.1f}};
    const struct {
        const char* what;
        Vec3 figure;
        int health;
        bool barrier;
        float atLeast;  // 0: it does not go
    } cases[] = {
        {"behind the barrier", {0, 0, 20}, 100, true, 0.0f},
        {"on the way, full of health", {0, 0, 20}, 100, false, 50.0f},
        {"near it, full of health", {0, 0, 70}, 100, false, 85.0f},
        {"hurt before it set out", {0, 0, 20}, 60, false, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new goal for each row, so nothing it may remember of one fight reaches the next.
        auto goal = app::BossFightGoal();
        AutopilotView view = Fight(c.figure, boss);
        view.health = c.health;
        if (c.barrier) {
            view.barriers = {barrier};
        }
        const float priority = goal->Priority(view, {});
        if (c.atLeast == 0.0f) {
            EXPECT_EQ(priority, 0.0f);
        } else {
            EXPECT_GE(priority, c.atLeast);
            EXPECT_LT(priority, 90.0f) << "the retreat still wins";
        }
    }
}

TEST(AutopilotBoss, ItKeepsInGunRangeOutOfTheDamageAreaAndOffTheMarkedRing) {
    const Vec3 boss{0.0f, 0.0f, 78.0f};
    // The boss stands at z = 78, so the first figure is 1.5 from it, inside the damage radius of
    // 2.5, and the second is 12 away, beyond the 7 allowed below. The marks lie 6 from the boss.
    const struct {
        const char* what;
        Vec3 figure;
        bool marker;
        Vec3 markedAt;
    } cases[] = {
        {"in the damage area", {0, 0, 76.5f}, false, {}},
        {"too far for the gun", {0, 0, 66}, false, {}},
        {"standing on the mark", {0, 0, 72}, true, {0, 0, 72}},
        {"inside the ring", {1, 0, 72}, true, {0, 0, 72}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto goal = app::BossFightGoal();
        AutopilotView view = Fight(c.figure, boss);
        view.boss->markerShown = c.marker;
        view.boss->marker = c.markedAt;
        ASSERT_GT(goal->Priority(view, {}), 0.0f);
        const app::AutopilotOrder order = goal->Order(view, {});
        ASSERT_TRUE(order.walkTo);
        if (c.marker) {
            // The target must lie more than 3.4 and less than 7 from the mark: outside the ring
            // with room for the body, yet close enough to shoot at the landing.
            EXPECT_GT(Flat(*order.walkTo, c.markedAt), 3.0f + 0.4f) << "the ring and its body";
            EXPECT_LT(Flat(*order.walkTo, c.markedAt), 7.0f) << "the gun reaches the landing";
        } else {
            // The same with the damage area: more than 2.9 and less than 7 from the boss.
            EXPECT_GT(Flat(*order.walkTo, boss), 2.5f + 0.4f);
            EXPECT_LT(Flat(*order.walkTo, boss), 7.0f);
        }
    }
    // Where it stands well it stays.
    auto goal = app::BossFightGoal();
    // 5 from the boss, between 2.9 and 7, so there is no reason to move.
    const AutopilotView good = Fight({0, 0, 73}, boss);
    ASSERT_GT(goal->Priority(good, {}), 0.0f);
    EXPECT_FALSE(goal->Order(good, {}).walkTo);
}

TEST(AutopilotBoss, AWonLevelIsRestartedAfterAMomentsLook) {
    // One goal serves the whole test, because the wait is measured between calls: it first sees
    // the won level at 100.0 and clicks 3.5 seconds later.
    auto goal = app::LevelCompleteGoal();
    AutopilotView view;
    view.levelComplete = true;
    view.now = 100.0;
    EXPECT_GT(goal->Priority(view, {}), 99.0f);
    EXPECT_TRUE(goal->Order(view, {}).click.empty());
    view.now = 103.5;
    EXPECT_GT(goal->Priority(view, {}), 99.0f);
    EXPECT_EQ(goal->Order(view, {}).click, app::RestartButton);
    // Once the new level runs, the goal must fall back to 0, or its priority above 99 would keep
    // the others from acting.
    view.levelComplete = false;
    EXPECT_EQ(goal->Priority(view, {}), 0.0f);
}

// The parameter is the seed as text, since it goes straight into the command-line options.
class AutopilotWins : public testing::TestWithParam<const char*> {};

// A few seeds beside the game's default; bench/win-seeds plays twenty. Twelve and a half
// minutes of the run: eleven of play, and the advertisements it watches on the way (an
// interstitial at most once a minute of play).
TEST_P(AutopilotWins, TheLevelWithinTwelveAndAHalfMinutes) {
    std::ostringstream out;
    const int exit = app::RunHeadless(app::ParseOptions({"--headless", "--autoplay", "--quiet",
                                                         "--seconds", "750", "--seed", GetParam()}),
                                      out);
    EXPECT_EQ(exit, 0) << out.str();
    // The text fixes the count at one win; a second win after the restart would change it and fail
    // the test too.
    EXPECT_NE(out.str().find("levels won: 1 (the first at"), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutopilotWins, testing::Values("3", "19"));
