#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/Navigation.h"
#include "platform/scene/GameObject.h"
#include "support/EngineFixture.h"

using platform::NavAgent;
using platform::NavGridSettings;
using platform::NavShape;
using platform::Vec2;
using platform::Vec3;

namespace {

// The game's layout at the scale it is played: a walled base whose inside and gate are no ground,
// with the points monsters march on 1.0 outside its wall faces.
class NavigationLevel : public testing_support::EngineTest {
protected:
    void SetUp() override {
        NavGridSettings settings;
        settings.min = Vec2{-35.0f, -20.0f};
        settings.max = Vec2{70.0f, 95.0f};
        settings.clearance = 0.63f;  // the largest monster
        auto& nav = engine().navigation();
        ASSERT_TRUE(nav.Configure(settings));
        nav.AddObstacle(NavShape::Box(Vec2{35.0f, 50.0f}, Vec2{70.0f, 95.0f}));
        nav.AddObstacle(NavShape::Box(Vec2{-11.0f, -11.0f}, Vec2{11.0f, -10.0f}));
        nav.AddObstacle(NavShape::Box(Vec2{-11.0f, -11.0f}, Vec2{-10.0f, 11.0f}));
        nav.AddObstacle(NavShape::Box(Vec2{10.0f, -11.0f}, Vec2{11.0f, 11.0f}));
        nav.AddObstacle(NavShape::Box(Vec2{-11.0f, 10.0f}, Vec2{-2.0f, 11.0f}));
        nav.AddObstacle(NavShape::Box(Vec2{2.0f, 10.0f}, Vec2{11.0f, 11.0f}));
        nav.AddObstacle(NavShape::Box(Vec2{-2.0f, 10.0f}, Vec2{2.0f, 11.0f}));  // the gate
        nav.MarkUnwalkable(NavShape::Box(Vec2{-10.0f, -10.0f}, Vec2{10.0f, 10.0f}));
    }

    static constexpr std::array<Vec2, 12> BasePoints{
        Vec2{-8.0f, 12.0f}, Vec2{-5.0f, 12.0f}, Vec2{5.0f, 12.0f},   Vec2{8.0f, 12.0f},
        Vec2{12.0f, -7.0f}, Vec2{12.0f, 0.0f},  Vec2{12.0f, 7.0f},   Vec2{-12.0f, -7.0f},
        Vec2{-12.0f, 0.0f}, Vec2{-12.0f, 7.0f}, Vec2{-5.0f, -12.0f}, Vec2{5.0f, -12.0f}};
};

TEST_F(NavigationLevel, EveryBasePointLiesOnGroundWithinReach) {
    for (const Vec2& point : BasePoints) {
        const Vec3 at{point.x, 0.0f, point.y};
        const Vec3 ground = engine().navigation().NearestWalkable(at);
        EXPECT_LT(glm::length(ground - at), 0.01f) << point.x << ", " << point.y;
    }
    // The gate opening is closed to monsters, its middle and its doorstep alike.
    EXPECT_FALSE(engine().navigation().IsWalkable({0.0f, 0.0f, 10.5f}));
    EXPECT_FALSE(engine().navigation().IsWalkable({0.0f, 0.0f, 11.4f}));
    EXPECT_TRUE(engine().navigation().IsWalkable({0.0f, 0.0f, 12.0f}));
}

TEST_F(NavigationLevel, AMonsterFromTheNorthMarchesRoundTheBaseToItsSouthSide) {
    platform::GameObject& object = scene().CreateObject("zombie");
    object.transform().SetPosition({-22.0f, 0.0f, 42.0f});
    NavAgent& agent = object.AddComponent<NavAgent>();
    agent.SetSpeed(4.6f);
    agent.SetRadius(0.45f);
    const Vec3 point{5.0f, 0.0f, -12.0f};
    ASSERT_TRUE(agent.SetDestination(point));
    int frames = 0;
    while (glm::length(object.transform().position() - point) > 1.0f && frames < 3600) {
        Step();
        ++frames;
        const Vec3 p = object.transform().position();
        ASSERT_FALSE(std::abs(p.x) < 11.45f && std::abs(p.z) < 11.45f)
            << "inside the base's walls at " << p.x << ", " << p.z;
    }
    // Round the west side, about 72 units at 4.6 units/s (15.6 s); the east side is longer.
    EXPECT_LT(frames, static_cast<int>(17.0f * 60.0f));
    EXPECT_LT(object.transform().position().x, 5.0f);
}

}  // namespace
