#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "core/EnemysHolder.h"
#include "core/GameState.h"
#include "level/BuiltinScene.h"
#include "level/LevelLoader.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"
#include "support/EngineFixture.h"

namespace {

using platform::Vec3;
using Scripts::Infrastructure::GameState;

// The shipped level without its opening flight, its figure as the case sets it, played by the
// joystick at the case's frame time.
struct WalkCase {
    float speed;      // units per second
    float frameTime;  // seconds
    float x = 0.0f;   // where the figure sets out across the gate's opening, 4 wide
};

void PrintTo(const WalkCase& c, std::ostream* out) {
    *out << "speed " << c.speed << " at " << c.frameTime << " s a frame from x " << c.x;
}

class LevelWalk : public testing_support::EngineTest,
                  public ::testing::WithParamInterface<WalkCase> {
protected:
    void SetUp() override {
        Scripts::Infrastructure::EnemysHolder::EnemyList().clear();
        level::LevelData data = level::BuiltinLevel();
        data.figure.speed = GetParam().speed;
        data.figure.openingFlight = false;
        shipped = data;
        scene().Register(level::LevelSceneName, level::LevelSceneBuilder(data));
        scene().Load(level::LevelSceneName);
        Step(1, GetParam().frameTime);
        player = scene().FindObjectOfType<Scripts::Characters::Player>();
    }
    void TearDown() override {
        Scripts::Infrastructure::EnemysHolder::EnemyList().clear();
        EngineTest::TearDown();
    }

    level::LevelData shipped;
    Scripts::Characters::Player* player = nullptr;
};

// As fast as the level file allows, in and out of the gate at the longest frames the runner
// takes.
class FastFigure : public LevelWalk {
protected:
    // Walks along the joystick for `distance` units' worth of time, checking after every frame
    // that the figure is in no wall and that the zone says what the place is: safe well inside,
    // unsafe well outside. The zone follows at the next physics step, which at frames shorter
    // than a step may be a frame later: a place counts once the figure stood there two frames.
    void Walk(float x, float y, float distance) {
        engine().input().ForceJoystick(platform::Vec2{x, y});
        const float dt = GetParam().frameTime;
        const float radius = shipped.figure.controllerRadius;
        const level::GroundRect& interior = shipped.base.interior;
        const float thickness = shipped.base.wallThickness;
        const auto inWall = [&](const Vec3& at) {
            return std::abs(at.x) > shipped.base.gate.openingMax + 0.01f &&
                   std::abs(at.x) < interior.max.x + thickness + radius - 0.01f &&
                   at.z > interior.max.y - radius + 0.01f &&
                   at.z < interior.max.y + thickness + radius - 0.01f;
        };
        const auto outside = [&](const Vec3& at) {
            return at.z > shipped.base.unsafeArea.max.y + radius;
        };
        const auto inside = [&](const Vec3& at) {
            return std::abs(at.x) < interior.max.x - radius && at.z > interior.min.y + radius &&
                   at.z < shipped.base.safeArea.max.y - radius;
        };
        const int frames = static_cast<int>(std::ceil(distance / GetParam().speed / dt)) + 2;
        Vec3 before = player->transform().position();
        Vec3 last = before;
        for (int frame = 0; frame < frames; ++frame) {
            Step(1, dt);
            const Vec3 at = player->transform().position();
            const std::string where = std::to_string(last.x) + ", " + std::to_string(last.z);
            ASSERT_FALSE(inWall(at)) << "in the north wall at " << at.x << ", " << at.z;
            if (outside(before) && outside(last)) {
                ASSERT_FALSE(GameState::State().IsSafe()) << "safe out at " << where;
            }
            if (inside(before) && inside(last)) {
                ASSERT_TRUE(GameState::State().IsSafe()) << "unsafe in at " << where;
            }
            before = last;
            last = at;
        }
        engine().input().ForceJoystick(platform::Vec2{0.0f});
    }
};

TEST_P(FastFigure, NeitherPassesAWallNorLeavesOrEntersTheBaseUnnoticed) {
    for (int trip = 0; trip < 2; ++trip) {
        Walk(0.0f, 1.0f, 25.0f);
        EXPECT_GT(player->transform().position().z, shipped.base.unsafeArea.max.y);
        Walk(0.0f, -1.0f, 30.0f);
        EXPECT_LT(player->transform().position().z, 0.0f);
    }
    // Into the inside of the north wall and along it, out through the gate on the way back
    // along it, and wherever that leads south again.
    Walk(0.3f, 1.0f, 20.0f);
    Walk(-0.3f, 1.0f, 20.0f);
    Walk(0.0f, -1.0f, 20.0f);
}

INSTANTIATE_TEST_SUITE_P(SpeedsAndFrames, FastFigure,
                         ::testing::Values(WalkCase{100.0f, 0.25f}, WalkCase{100.0f, 1.0f / 60.0f},
                                           WalkCase{40.0f, 0.2f}, WalkCase{5.0f, 0.25f}));

// Through the opening gate off its middle line: the doors stop being solid as they start to
// slide, so no door catches the figure on its way. (At 0.25 s frames the figure reaches the shut
// doors before the gate has seen it, and waits there a frame.)
using GateWalk = LevelWalk;

TEST_P(GateWalk, OffTheMiddleNoDoorHoldsOrPushesTheFigure) {
    const WalkCase& c = GetParam();
    const float dt = c.frameTime;
    player->transform().SetPosition({c.x, 0.0f, 4.0f});
    Step(1, dt);
    engine().input().ForceJoystick(platform::Vec2{0.0f, 1.0f});
    const float stride = c.speed * dt;
    float z = player->transform().position().z;
    while (z < shipped.base.unsafeArea.max.y + 2.0f) {
        Step(1, dt);
        const Vec3 at = player->transform().position();
        ASSERT_NEAR(at.x, c.x, 1e-3f) << "pushed aside at z " << at.z;
        ASSERT_NEAR(at.z - z, stride, 1e-3f) << "held back at z " << z;
        z = at.z;
    }
    EXPECT_FALSE(GameState::State().IsSafe());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, GateWalk,
    ::testing::Values(WalkCase{5.0f, 1.0f / 60.0f, -1.55f}, WalkCase{5.0f, 1.0f / 60.0f, -0.8f},
                      WalkCase{5.0f, 1.0f / 60.0f, 0.0f}, WalkCase{5.0f, 1.0f / 60.0f, 1.2f},
                      WalkCase{5.0f, 1.0f / 60.0f, 1.55f}, WalkCase{9.0f, 1.0f / 60.0f, 1.55f},
                      WalkCase{5.0f, 0.1f, -1.5f}, WalkCase{5.0f, 0.1f, 1.5f}));

}  // namespace
