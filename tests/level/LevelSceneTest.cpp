#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/Health.h"
#include "core/GameState.h"
#include "core/GateDoors.h"
#include "level/Base.h"
#include "level/Layers.h"
#include "level/LevelLoader.h"
#include "loot/AbsorbMoney.h"
#include "loot/Inventory.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Camera.h"
#include "player/Player.h"
#include "support/LevelScene.h"

using platform::Vec2;
using platform::Vec3;
using Scripts::Infrastructure::GameState;

// The shipped level, built as the game builds it, played through the joystick.
class LevelScene : public testing_support::LevelSceneTest {
protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        ASSERT_NE(player, nullptr);
        camera = &scene().Find("Main Camera")->transform();
    }

    Vec3 At() const { return player->transform().position(); }
    void Joystick(float x, float y) { engine().input().ForceJoystick(Vec2{x, y}); }
    void Walk(float x, float y, float seconds) {
        Joystick(x, y);
        StepSeconds(seconds);
        Joystick(0.0f, 0.0f);
    }
    // Past the opening flight, with input free.
    void SkipFlight() { StepSeconds(7.5f); }

    const level::LevelData shipped = level::BuiltinLevel();
    platform::Transform* camera = nullptr;
};

TEST_F(LevelScene, TheOpeningFlightBlocksInputForSevenSecondsAndTheCameraThenFollows) {
    const Vec3 start = At();
    Joystick(0.0f, 1.0f);
    StepSeconds(6.5f);
    EXPECT_NEAR(At().z, start.z, 1e-3f) << "the figure walked during the flight";
    StepSeconds(1.5f);
    EXPECT_GT(At().z, start.z + 1.0f) << "input is still blocked after the flight";

    // Walking on, the camera keeps the level's offset from the figure.
    Walk(1.0f, 0.0f, 0.8f);
    StepSeconds(0.5f);
    const Vec3 offset = camera->position() - At();
    EXPECT_NEAR(offset.x, shipped.figure.cameraOffset.x, 0.05f);
    EXPECT_NEAR(offset.z, shipped.figure.cameraOffset.z, 0.05f);
}

TEST_F(LevelScene, TheGateOpensForTheFigureAndItsClosedDoorsAreSolid) {
    auto* doors = scene().FindObjectOfType<Scripts::Infrastructure::GateDoors>();
    ASSERT_NE(doors, nullptr);
    const auto* animator = doors->GetComponent<platform::Animator>();
    const auto& physics = scene().System<platform::Physics>();
    // A ray through the middle of the opening, at knee height, from inside to outside.
    const auto blocked = [&] {
        platform::RaycastHit hit;
        const float wall = shipped.base.interior.max.y;
        return physics.Raycast({0.0f, 0.5f, wall - 2.0f}, {0.0f, 0.0f, 1.0f}, 4.0f + 1.0f,
                               platform::LayerBit(level::Layers::Default), hit);
    };
    SkipFlight();
    EXPECT_EQ(doors->Openness(), 0.0f);
    EXPECT_TRUE(animator->IsInState("Closed"));
    EXPECT_TRUE(blocked());
    EXPECT_TRUE(GameState::State().IsSafe());

    // Out through the gate: it opens, the zone turns unsafe.
    Walk(0.0f, 1.0f, 2.1f);
    EXPECT_GT(doors->Openness(), 0.0f);
    EXPECT_FALSE(blocked());
    Walk(0.0f, 1.0f, 0.9f);
    EXPECT_GT(At().z, shipped.base.unsafeArea.min.y) << "the doors held the figure back";
    EXPECT_FALSE(GameState::State().IsSafe());
    Walk(0.0f, 1.0f, 1.2f);
    StepSeconds(1.0f);
    EXPECT_EQ(doors->Openness(), 0.0f) << "the gate stays open behind the figure";
    EXPECT_TRUE(animator->IsInState("Closed"));
    EXPECT_TRUE(blocked());

    // Back in, with the start money: the zone turns safe and the stack is banked.
    const auto* stack = player->GetComponent<Scripts::Loot::Inventory>();
    EXPECT_EQ(stack->Count(), shipped.startMoney.columns * shipped.startMoney.rows);
    Walk(0.0f, -1.0f, 3.6f);
    EXPECT_LT(At().z, shipped.base.safeArea.max.y) << "the doors held the figure back";
    EXPECT_TRUE(GameState::State().IsSafe());
    StepSeconds(8.0f);
    EXPECT_EQ(stack->Count(), 0);
    EXPECT_EQ(player->GetComponent<Scripts::Loot::AbsorbMoney>()->CoinsBanked(), 10);
}

TEST_F(LevelScene, WalkingStraightInAnyDirectionKeepsTheFigureOnTheGroundInItsZone) {
    SkipFlight();
    const Vec2 min = shipped.world.bounds.min;
    const Vec2 max = shipped.world.bounds.max;
    const float radius = shipped.figure.controllerRadius;
    const level::GroundRect zone = shipped.zones.front().area;
    // From the start inside the base and from a place out in the first zone.
    for (const Vec3 from : {shipped.figure.start, Vec3{-20.0f, 0.0f, 20.0f}}) {
        for (int direction = 0; direction < 8; ++direction) {
            const float angle = static_cast<float>(direction) * 3.14159265f / 4.0f;
            SCOPED_TRACE("from (" + std::to_string(from.x) + ", " + std::to_string(from.z) +
                         "), direction " + std::to_string(direction));
            player->transform().SetPosition(from);
            Step();
            Joystick(std::sin(angle), std::cos(angle));
            float farthest = 0.0f;
            for (int frame = 0; frame < 60 * 60; ++frame) {
                Step();
                const Vec3 at = At();
                ASSERT_GE(at.x, min.x + radius * 0.9f);
                ASSERT_LE(at.x, max.x - radius * 0.9f);
                ASSERT_GE(at.z, min.y + radius * 0.9f);
                ASSERT_LE(at.z, max.y - radius * 0.9f);
                ASSERT_GT(at.y, -0.1f) << "off the ground at " << at.x << ", " << at.z;
                // The barriers keep it in the first zone.
                ASSERT_LT(at.x, zone.max.x);
                ASSERT_LT(at.z, zone.max.y);
                farthest = std::max(farthest, glm::distance(at, from));
            }
            Joystick(0.0f, 0.0f);
            EXPECT_GT(farthest, 2.0f) << "the figure never walked";
            // A walk may end on a shop's field, whose window holds the world still until it is
            // closed, as a player would with Escape.
            engine().input().SetKey(platform::Key::Escape, true);
            Step();
            engine().input().SetKey(platform::Key::Escape, false);
            StepSeconds(1.0f);
        }
    }
}

TEST_F(LevelScene, TheDumpCountsTheFiguresDeaths) {
    SkipFlight();
    EXPECT_EQ(Dump()["counters"]["deaths"], 0);
    auto* health = player->GetComponent<Scripts::Characters::Health>();
    for (int death = 1; death <= 2; ++death) {
        health->TakeDamage(health->Total);
        StepSeconds(0.5f);
        health->TakeDamage(health->Total);  // dead already: not a second death
        StepSeconds(4.0f);                  // the death animation ends in a rebirth
        ASSERT_FALSE(player->IsDead);
        EXPECT_EQ(Dump()["counters"]["deaths"], death);
    }
}

// The gate's posts stand at the opening's edges for any layout a level file gives, not only on
// the shipped level's wall pieces: an opening on a segment's end, inside one, across two.
TEST(GatePosts, StandAtTheOpeningsEdgesWhateverTheWallsSegments) {
    struct Case {
        float segment, low, high;
    };
    for (const Case& c : {Case{2.0f, -2.0f, 2.0f}, Case{3.0f, -1.5f, 2.5f}, Case{4.0f, -3.0f, 1.0f},
                          Case{5.0f, -4.0f, 3.5f}}) {
        SCOPED_TRACE("segments of " + std::to_string(c.segment));
        platform::Engine engine{platform::EngineSettings{}};
        level::LevelData data = level::BuiltinLevel();
        data.base.wallSegmentLength = c.segment;
        data.base.gate.openingMin = c.low;
        data.base.gate.openingMax = c.high;
        level::BuiltBase built;
        {
            platform::Scene::ConstructionScope scope(engine.scene());
            built = level::BuildBase(engine.scene(), data);
        }
        ASSERT_EQ(built.gatePosts.size(), 2u);
        std::vector<float> edges;
        for (const level::GatePost& post : built.gatePosts) {
            const Vec3 at = post.wall->transform().TransformPoint({post.along, 0.0f, 0.0f});
            edges.push_back(at.x);
            EXPECT_NEAR(at.z, data.base.interior.max.y + data.base.wallThickness * 0.5f, 1e-4f);
        }
        std::sort(edges.begin(), edges.end());
        EXPECT_NEAR(edges[0], c.low, 1e-4f);
        EXPECT_NEAR(edges[1], c.high, 1e-4f);
    }
}
