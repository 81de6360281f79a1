/*
 * Checks, on the level's real walk grid, that monsters can get close enough to strike and that
 * reach matches body size. The cases place monsters by hand, run many seconds of frames, and judge
 * by lost health or recorded strike sounds instead of by internal states. They vary the monster
 * kind, the frame length, the number of chasers and the place where the figure stands, because
 * each can keep a body just out of reach. The last test needs no level: it measures reach and
 * halting distance directly on a bare agent.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "characters/Health.h"
#include "core/AllServices.h"
#include "core/BasePoints.h"
#include "core/GameState.h"
#include "level/MonsterTemplates.h"
#include "monsters/AgentMoveToTarget.h"
#include "monsters/Eyes.h"
#include "monsters/MonsterFixture.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/CharacterController.h"
#include "support/LevelScene.h"

namespace {

using platform::Vec3;

// The built-in level with its walk grid; monsters of one kind are placed by hand next to the
// figure, which stands still outside the base and does not fire.
class LevelMonsters : public testing_support::LevelSceneTest {
protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        // The chase needs an unsafe zone. A test that wants the marchers left alone has to set the
        // flag back.
        Scripts::Infrastructure::GameState::State().SetIsSafe(false);
        health = player->GetComponent<Scripts::Characters::Health>();
        // Enough not to die, so that a rebirth never moves it.
        health->Total = health->Current = 100000;
    }

    // Takes the points that the loaded level registered, so it works only after the base SetUp.
    // The kind must be one the built-in level defines, since the lookup is dereferenced unchecked.
    level::Monster Spawn(const std::string& kind, const Vec3& at) {
        platform::Scene::ConstructionScope scope(scene());
        platform::GameObject& root = scene().CreateObject(kind);
        level::Monster monster = level::BuildMonster(root, *monsters_test::Level().Monster(kind),
                                                     monsters_test::Level().monsterParts);
        root.transform().SetPosition(at);
        for (const auto& point : Scripts::Infrastructure::AllServices::Instance()
                                     .Single<Scripts::Infrastructure::BasePoints>()
                                     ->Points()) {
            monster.eyes->Base.emplace_back(point.get());
        }
        return monster;
    }

    Scripts::Characters::Health* health = nullptr;
};

struct ChaseCase {
    const char* kind;
    // At 0.25 s a frame a chaser covers far more ground in one step, which tests whether it still
    // halts within reach.
    float frameTime;  // seconds
    Vec3 figure;
    int chasers;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// ChaseCase.
void PrintTo(const ChaseCase& c, std::ostream* out) {
    *out << c.kind << " x" << c.chasers << " at " << c.frameTime << " s a frame, figure at ("
         << c.figure.x << ", " << c.figure.z << ")";
}

// GoogleTest needs a distinct name for each case, of letters and digits. The thresholds only split
// the values in use: 0.25 from 1/60, and z 11.4 from z 25. A Zombie at 0.25 s by the wall, alone,
// becomes ZombieLongFramesAgainstTheWall1.
std::string Name(const ::testing::TestParamInfo<ChaseCase>& info) {
    const ChaseCase& c = info.param;
    return std::string(c.kind) + (c.frameTime > 0.1f ? "LongFrames" : "") +
           (c.figure.z < 12.0f ? "AgainstTheWall" : "InTheOpen") + std::to_string(c.chasers);
}

class ChaseReach : public LevelMonsters, public ::testing::WithParamInterface<ChaseCase> {};

TEST_P(ChaseReach, ChasersStrikeAFigureThatStandsStillWithoutMovingIt) {
    const ChaseCase& c = GetParam();
    player->transform().SetPosition(c.figure);
    for (int i = 0; i < c.chasers; ++i) {
        // Centres the row on the figure: one chaser gets 0, three get -1, 0 and 1. The offsets for
        // three are then x -1.5, 1 and 3.5 with z 3.5, 3 and 3.5, so that they do not start inside
        // each other.
        const float side = static_cast<float>(i) - 0.5f * static_cast<float>(c.chasers - 1);
        Spawn(c.kind, c.figure + Vec3{2.5f * side + 1.0f, 0.0f, 3.0f + 0.5f * std::abs(side)});
    }
    // Ten seconds whatever the frame length: 40 long frames or about 600 short ones.
    const int frames = static_cast<int>(10.0f / c.frameTime);
    float moved = 0.0f;
    for (int frame = 0; frame < frames; ++frame) {
        Step(1, c.frameTime);
        // Keeps the largest displacement seen, so a figure pushed aside and then brought back
        // would still be caught.
        moved = std::max(moved, glm::distance(player->transform().position(), c.figure));
    }
    // Exactly zero, without tolerance: chasers must halt before they touch the figure, even
    // slightly.
    EXPECT_EQ(moved, 0.0f);
    EXPECT_LT(health->Current, health->Total);
}

// The figure against the base's north wall (its face at z 11), where the walk grid keeps the
// monsters' centres off the figure's own.
INSTANTIATE_TEST_SUITE_P(Kinds, ChaseReach,
                         ::testing::Values(ChaseCase{"Zombie", 1.0f / 60.0f, {0, 0, 25}, 1},
                                           ChaseCase{"Brute", 1.0f / 60.0f, {0, 0, 25}, 1},
                                           ChaseCase{"Runner", 1.0f / 60.0f, {0, 0, 25}, 1},
                                           ChaseCase{"Zombie", 0.25f, {0, 0, 25}, 3},
                                           ChaseCase{"Brute", 0.25f, {0, 0, 25}, 3},
                                           ChaseCase{"Runner", 0.25f, {0, 0, 25}, 3},
                                           ChaseCase{"Zombie", 0.25f, {6, 0, 11.4f}, 1},
                                           ChaseCase{"Brute", 0.25f, {6, 0, 11.4f}, 1},
                                           ChaseCase{"Runner", 0.25f, {6, 0, 11.4f}, 1},
                                           ChaseCase{"Zombie", 1.0f / 60.0f, {6, 0, 11.4f}, 3},
                                           ChaseCase{"Brute", 1.0f / 60.0f, {6, 0, 11.4f}, 3},
                                           ChaseCase{"Runner", 1.0f / 60.0f, {6, 0, 11.4f}, 3}),
                         Name);

class PointReach : public LevelMonsters, public ::testing::WithParamInterface<const char*> {};

TEST_P(PointReach, AMarcherStrikesTheWallAtItsPoint) {
    // The figure in the base: no monster minds it.
    player->transform().SetPosition({0, 0, -2});
    // Undoes the fixture's unsafe zone, so that the monster stays on the march instead of turning
    // to the figure.
    Scripts::Infrastructure::GameState::State().SetIsSafe(true);
    const level::Monster monster = Spawn(GetParam(), {20, 0, 0});
    // Has to cover the walk and then at least two cooldowns at the point.
    StepSeconds(15.0f);
    const auto* point = monster.march->NearestTarget();
    ASSERT_NE(point, nullptr);
    EXPECT_TRUE(monster.mover->IsTargetReached());
    int strikes = 0;
    for (const auto& call : engine().audio().Silent()->Calls()) {
        // Compares where the sound was played with the point, so a strike made elsewhere does not
        // count.
        strikes += call.kind == platform::AudioCallKind::ClipAtPoint &&
                   call.clip == "monster strike" &&
                   glm::distance(call.position, point->transform().position()) < 1.0f;
    }
    // Two strikes show that the monster keeps its place and strikes again, not that it reached the
    // point once in passing.
    EXPECT_GE(strikes, 2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PointReach, ::testing::Values("Zombie", "Brute", "Runner"));

// The figure comes back from outside and stops in or by the gate, with two Zombies after it.
// Wherever it stops, it is either safe (not firing) or within the Zombies' reach.
class GateReach : public LevelMonsters, public ::testing::WithParamInterface<float> {};

TEST_P(GateReach, WhereverItStopsItIsSafeOrWithinReach) {
    StepSeconds(7.5f);  // the opening flight
    player->transform().SetPosition({0, 0, 13.5f});
    // The frames let the zone flag follow the figure's new place; the assertion then makes sure
    // the approach really starts unsafe.
    Step(2);
    ASSERT_FALSE(Scripts::Infrastructure::GameState::State().IsSafe());
    for (const float x : {-3.0f, 3.0f}) {
        // Not to be shot dead before they can strike.
        Spawn("Zombie", {x, 0, 16}).health->Current = 100000;
    }
    const float stop = GetParam();
    engine().input().ForceJoystick(platform::Vec2{0.0f, -1.0f});
    // The cap of 600 frames ends the loop if the figure gets stuck, and the assertion after it
    // then reports that it never arrived.
    for (int frame = 0; frame < 600 && player->transform().position().z > stop; ++frame) {
        Step();
    }
    // Without letting go of the stick the figure would walk on through the wait below.
    engine().input().ForceJoystick(platform::Vec2{0.0f});
    ASSERT_LE(player->transform().position().z, stop);
    StepSeconds(20.0f);
    const bool safe = Scripts::Infrastructure::GameState::State().IsSafe();
    // Fails only for a figure that is unsafe and also unhurt after 20 s, a place where it could
    // shoot without being struck.
    EXPECT_TRUE(safe || health->Current < health->Total)
        << "unsafe and never struck at z " << player->transform().position().z;
}

// Steps of 0.4 across the gate. The figure halts in the first frame at or past each value, so the
// real position can lie slightly further in.
INSTANTIATE_TEST_SUITE_P(Stops, GateReach,
                         ::testing::Values(12.0f, 11.6f, 11.2f, 10.8f, 10.4f, 10.0f, 9.6f));

// The rows fit the larger of 1 and the two radii plus 0.1. For 0.45 + 0.4 that sum is 0.95, so 1
// holds; 0.63 + 0.4 gives 1.13, and 1 + 1 gives 2.1. A bare point adds no radius, so 0.63 alone
// stays at 1.
TEST(AgentMoveToTargetReach, GrowsOnlyForBodiesTooLargeToComeWithinOne) {
    const struct {
        float monster;  // agent radius
        float figure;   // the target's controller radius; 0 for a bare point
        float reach;
    } cases[] = {
        {0.63f, 0.0f, 1.0f}, {0.45f, 0.4f, 1.0f}, {0.63f, 0.4f, 1.13f}, {1.0f, 1.0f, 2.1f}};
    for (const auto& c : cases) {
        platform::Engine engine{platform::EngineSettings{}};
        platform::Scene& scene = engine.scene();
        auto& agent = scene.CreateObject("Monster").AddComponent<platform::NavAgent>();
        agent.SetRadius(c.monster);
        auto& mover = agent.gameObject().AddComponent<Scripts::Monster::AgentMoveToTarget>();
        mover.Agent = &agent;
        platform::GameObject& target = scene.CreateObject("Target");
        if (c.figure > 0.0f) {
            target.AddComponent<platform::CharacterController>(c.figure, 1.8f);
        }
        engine.Frame(1.0f / 60.0f);
        mover.MoveTo(target.transform());
        EXPECT_NEAR(mover.Reach(), c.reach, 1e-5f) << c.monster << " + " << c.figure;
        // The chaser halts short of touching, within its reach.
        if (c.figure > 0.0f) {
            // The halting distance must lie above the sum of the radii and below the reach. For
            // 0.63 and 0.4 it is 1.08, between contact at 1.03 and reach at 1.13.
            EXPECT_NEAR(agent.stoppingDistance(), c.monster + c.figure + 0.05f, 1e-5f);
        }
        // The boundary belongs to the reach: exactly at it counts, 0.01 beyond does not.
        target.transform().SetPosition({c.reach, 0.0f, 0.0f});
        EXPECT_TRUE(mover.IsTargetReached());
        target.transform().SetPosition({c.reach + 0.01f, 0.0f, 0.0f});
        EXPECT_FALSE(mover.IsTargetReached());
    }
}

}  // namespace
