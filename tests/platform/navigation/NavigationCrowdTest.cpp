/*
 * Puts several agents on one grid and checks how they share space: how far bodies overlap, whether
 * a crowd comes to rest, and how agents get past one another. Spawn records each agent in agents_,
 * and the helpers that judge the crowd as a whole read that list. Overlap is sampled after every
 * step where it matters, because a brief collision on the way would no longer show in the final
 * positions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/Navigation.h"
#include "platform/scene/GameObject.h"
#include "support/EngineFixture.h"

using platform::GameObject;
using platform::NavAgent;
using platform::NavGridSettings;
using platform::Vec2;
using platform::Vec3;

namespace {

float Flat(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2{a.x - b.x, a.z - b.z});
}

class NavigationCrowd : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // Cell size and clearance keep their defaults; only the extent is set. A fatal failure in
        // SetUp makes GoogleTest skip the test body.
        NavGridSettings settings;
        settings.min = Vec2{-12.0f};
        settings.max = Vec2{12.0f};
        ASSERT_TRUE(engine().navigation().Configure(settings));
    }

    NavAgent& Spawn(const Vec3& at, float radius = 0.45f) {
        GameObject& object = scene().CreateObject("agent" + std::to_string(agents_.size()));
        object.transform().SetPosition(at);
        NavAgent& agent = object.AddComponent<NavAgent>();
        agent.SetRadius(radius);
        agent.SetSpeed(3.0f);
        agents_.push_back(&agent);
        return agent;
    }
    static Vec3 At(const NavAgent& agent) { return agent.transform().position(); }

    // The deepest overlap between two agents: how far their gap is below their radii.
    float WorstOverlap() const {
        // Starts at 0, so agents that stand apart report no overlap. Two of radius 0.45 with
        // centres 0.8 apart have a gap of -0.1 and count as 0.1.
        float worst = 0.0f;
        for (std::size_t i = 0; i < agents_.size(); ++i) {
            for (std::size_t j = i + 1; j < agents_.size(); ++j) {
                const float gap = Flat(At(*agents_[i]), At(*agents_[j])) - agents_[i]->radius() -
                                  agents_[j]->radius();
                worst = std::max(worst, -gap);
            }
        }
        return worst;
    }
    bool AllStill() const {
        for (const NavAgent* agent : agents_) {
            // Compared with exactly zero: an agent at rest must have stopped, not merely slowed to
            // a creep.
            if (glm::length(agent->velocity()) != 0.0f) {
                return false;
            }
        }
        return true;
    }
    std::vector<Vec3> Positions() const {
        std::vector<Vec3> out;
        for (const NavAgent* agent : agents_) {
            out.push_back(At(*agent));
        }
        return out;
    }

    std::vector<NavAgent*> agents_;
};

TEST_F(NavigationCrowd, TwoAgentsForOnePointStayApartAndSettle) {
    NavAgent& a = Spawn({-5.0f, 0.0f, 0.0f});
    NavAgent& b = Spawn({5.0f, 0.0f, 0.3f});
    ASSERT_TRUE(a.SetDestination({0.0f, 0.0f, 0.0f}));
    ASSERT_TRUE(b.SetDestination({0.0f, 0.0f, 0.0f}));
    float worst = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        Step();
        worst = std::max(worst, WorstOverlap());
    }
    EXPECT_LT(worst, 0.1f);
    EXPECT_TRUE(AllStill());
    EXPECT_TRUE(a.hasArrived());
    EXPECT_TRUE(b.hasArrived());
    // One stands on the point (nudged a little by the other at most), the other against it.
    const float nearest = std::min(Flat(At(a), {0, 0, 0}), Flat(At(b), {0, 0, 0}));
    EXPECT_LE(nearest, 0.1f);
    // Two radii of 0.45 make 0.9, the distance at which the bodies touch.
    EXPECT_LT(Flat(At(a), At(b)), 0.9f + 0.1f);
}

TEST_F(NavigationCrowd, ALaterAgentStopsAsSoonAsItTouchesOneArrivedAtTheSamePoint) {
    NavAgent& first = Spawn({-3.0f, 0.0f, 0.0f});
    NavAgent& later = Spawn({-9.0f, 0.0f, 0.0f});
    ASSERT_TRUE(first.SetDestination({0.0f, 0.0f, 0.0f}));
    ASSERT_TRUE(later.SetDestination({0.0f, 0.0f, 0.0f}));
    int touched = -1;
    int frame = 0;
    for (; frame < 600 && !later.hasArrived(); ++frame) {
        Step();
        if (touched < 0 && Flat(At(first), At(later)) <= 0.9f + 0.05f) {
            touched = frame;
        }
    }
    ASSERT_TRUE(first.hasArrived());
    ASSERT_GE(touched, 0);
    // The loop adds one to frame after the step that ends it, so arriving in the very step of
    // first contact gives 1. The limit of 2 allows one frame more.
    EXPECT_LE(frame - touched, 2);
    // Beside the first, which halted at its stopping distance short of the point.
    EXPECT_NEAR(Flat(At(first), {0, 0, 0}), 0.05f, 1e-3f);
    EXPECT_NEAR(Flat(At(later), At(first)), 0.9f, 0.06f);
}

TEST_F(NavigationCrowd, ACrowdOnOnePointSpreadsAndComesToRest) {
    for (int i = 0; i < 16; ++i) {
        const float angle = static_cast<float>(i) * 2.0f * platform::Pi / 16.0f;
        // Neighbours on the ring start about 3.1 apart, so any overlap measured later comes from
        // the walking.
        Spawn({8.0f * std::cos(angle), 0.0f, 8.0f * std::sin(angle)});
    }
    for (NavAgent* agent : agents_) {
        ASSERT_TRUE(agent->SetDestination({1.0f, 0.0f, 1.0f}));
    }
    float worst = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
        Step();
        worst = std::max(worst, WorstOverlap());
    }
    EXPECT_LT(worst, 0.15f);
    EXPECT_TRUE(AllStill());
    const std::vector<Vec3> rest = Positions();
    Step(120);
    // Exact equality over 120 further frames: a settled crowd must not jitter or drift.
    EXPECT_EQ(Positions(), rest);
    for (const NavAgent* agent : agents_) {
        EXPECT_TRUE(agent->hasArrived());
        // Packed round the point, not strung out where they met the first arrivals.
        EXPECT_LT(Flat(At(*agent), {1.0f, 0.0f, 1.0f}), 3.0f);
    }
}

TEST_F(NavigationCrowd, ACrowdPressedAgainstAWallStaysOnGround) {
    auto& nav = engine().navigation();
    nav.AddObstacle(platform::NavShape::Box(Vec2{-6.0f, -1.0f}, Vec2{6.0f, 0.0f}));
    for (int i = 0; i < 16; ++i) {
        Spawn({-7.5f + static_cast<float>(i), 0.0f, 6.0f + static_cast<float>(i % 3)});
    }
    // The point 1.0 in front of the wall's north face.
    for (NavAgent* agent : agents_) {
        ASSERT_TRUE(agent->SetDestination({0.0f, 0.0f, 1.0f}));
    }
    for (int frame = 0; frame < 600; ++frame) {
        Step();
        for (const NavAgent* agent : agents_) {
            // Fatal, so one bad position ends the test instead of repeating the failure for up to
            // 16 agents over 600 frames.
            ASSERT_TRUE(nav.IsWalkable(At(*agent))) << "frame " << frame;
            ASSERT_GE(At(*agent).z, 0.45f) << "frame " << frame;
        }
    }
    EXPECT_TRUE(AllStill());
}

TEST_F(NavigationCrowd, AgentsMeetingHeadOnPassEachOther) {
    NavAgent& a = Spawn({-6.0f, 0.0f, 0.0f});
    NavAgent& b = Spawn({6.0f, 0.0f, 0.0f});
    // Both walk the same line in opposite directions with no sideways offset to help them. The 12
    // units take about 240 frames unhindered, so the limit of 360 leaves 120 for getting round
    // each other.
    ASSERT_TRUE(a.SetDestination({6.0f, 0.0f, 0.0f}));
    ASSERT_TRUE(b.SetDestination({-6.0f, 0.0f, 0.0f}));
    float worst = 0.0f;
    int frames = 0;
    while (!(a.hasArrived() && b.hasArrived()) && frames < 600) {
        Step();
        ++frames;
        worst = std::max(worst, WorstOverlap());
    }
    EXPECT_LT(frames, 360);
    EXPECT_LT(worst, 0.1f);
}

TEST_F(NavigationCrowd, ASwitchedOffAgentIsWalkedRound) {
    NavAgent& standing = Spawn({0.0f, 0.0f, 0.0f}, 0.6f);
    // Switched off, it no longer moves but still takes up room. The walker has to keep 0.6 + 0.45
    // = 1.05 from its centre, and must not push it aside.
    standing.SetEnabled(false);
    NavAgent& walker = Spawn({-6.0f, 0.0f, 0.0f});
    ASSERT_TRUE(walker.SetDestination({6.0f, 0.0f, 0.0f}));
    float worst = 0.0f;
    int frames = 0;
    while (!walker.hasArrived() && frames < 600) {
        Step();
        ++frames;
        worst = std::max(worst, WorstOverlap());
    }
    EXPECT_LT(frames, 360);
    EXPECT_LT(worst, 0.1f);
    EXPECT_EQ(At(standing), (Vec3{0.0f, 0.0f, 0.0f}));
}

TEST_F(NavigationCrowd, HeldOffItsPointAnAgentRestsNearbyAndMovesInOnceThePointIsFree) {
    NavAgent& blocker = Spawn({0.0f, 0.0f, 0.0f}, 0.6f);
    blocker.SetEnabled(false);
    NavAgent& walker = Spawn({-6.0f, 0.0f, 0.0f});
    ASSERT_TRUE(walker.SetDestination({0.0f, 0.0f, 0.0f}));
    const int frames = [&] {
        int n = 0;
        while (!walker.hasArrived() && n < 600) {
            Step();
            ++n;
        }
        return n;
    }();
    EXPECT_LT(frames, 240);
    Step(30);
    // Counts as arrived although the point is covered: the bodies touch at 1.05, so resting within
    // 1.2 is as close as can be asked.
    EXPECT_TRUE(walker.hasArrived());
    EXPECT_EQ(glm::length(walker.velocity()), 0.0f);
    EXPECT_LT(Flat(At(walker), {0, 0, 0}), 1.2f);
    const Vec3 rest = At(walker);
    Step(60);
    EXPECT_EQ(At(walker), rest);

    // Deactivating the whole object frees the spot, which switching off the agent alone did not.
    // The walker then closes in by itself, with no new SetDestination. It had already arrived
    // before this, so the distance check is the one that proves the move.
    blocker.gameObject().SetActive(false);
    Step(120);
    EXPECT_TRUE(walker.hasArrived());
    EXPECT_LE(Flat(At(walker), {0, 0, 0}), 0.05f + 1e-4f);
}

}  // namespace
