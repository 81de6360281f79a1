/*
 * Drives NavAgent through a running engine, frame by frame, and checks where it walks, when it
 * stops and how many flow field builds it costs. A typical test lays out ground and obstacles,
 * spawns agents, sets destinations and then steps the engine, because paths are built and agents
 * moved during those steps. Fields are kept by goal cell and shared between agents, so some tests
 * count builds and users rather than watch motion. Lengths are measured on the x-z plane, and time
 * limits assume about 60 frames a second unless a test passes its own frame time.
 */
#include <gtest/gtest.h>

#include <cmath>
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
using platform::Navigation;
using platform::NavShape;
using platform::Vec2;
using platform::Vec3;

namespace {

// Distance on the ground plane; height is left out because agents keep their own y.
float Flat(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2{a.x - b.x, a.z - b.z});
}

class NavigationAgents : public testing_support::EngineTest {
protected:
    Navigation& nav() { return engine().navigation(); }

    // A 20 x 20 square around the origin.
    void Ground() {
        NavGridSettings settings;
        // A single number fills both components of a glm vector, so this is the corner (-10, -10).
        settings.min = Vec2{-10.0f};
        settings.max = Vec2{10.0f};
        settings.cellSize = 0.5f;
        settings.clearance = 0.45f;
        // A failed ASSERT returns from this helper only, so the calling test would carry on
        // without its grid. It also needs the helper to return void.
        ASSERT_TRUE(nav().Configure(settings));
    }
    // A fence 0.2 thick around x -3..3, z -3..3 whose inside is marked as no ground.
    void FencedYard() {
        nav().AddObstacle(NavShape::Box(Vec2{-3.1f, -3.1f}, Vec2{3.1f, -2.9f}));
        nav().AddObstacle(NavShape::Box(Vec2{-3.1f, 2.9f}, Vec2{3.1f, 3.1f}));
        nav().AddObstacle(NavShape::Box(Vec2{-3.1f, -3.1f}, Vec2{-2.9f, 3.1f}));
        nav().AddObstacle(NavShape::Box(Vec2{2.9f, -3.1f}, Vec2{3.1f, 3.1f}));
        nav().MarkUnwalkable(NavShape::Box(Vec2{-3.0f}, Vec2{3.0f}));
    }
    // The fence's outer face at 3.1 plus the clearance of 0.45 gives 3.55: a centre nearer than
    // that would have its body in the fence.
    static bool InYard(const Vec3& p) { return std::abs(p.x) < 3.55f && std::abs(p.z) < 3.55f; }

    // The position is set before the component is added, so the agent begins life where the test
    // wants it. The default radius matches the clearance given in Ground().
    NavAgent& Spawn(const Vec3& at, float speed = 3.0f, float radius = 0.45f) {
        GameObject& object = scene().CreateObject("agent" + std::to_string(++spawned_));
        object.transform().SetPosition(at);
        NavAgent& agent = object.AddComponent<NavAgent>();
        agent.SetSpeed(speed);
        agent.SetRadius(radius);
        return agent;
    }
    static Vec3 At(const NavAgent& agent) { return agent.transform().position(); }
    // Searches the log from its start and nothing is cleared between checks, so each expected text
    // must be one that no earlier step could have logged.
    bool Logged(const std::string& part) {
        for (const auto& line : engine().log().Lines()) {
            if (line.text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Steps until `done` holds or `maxFrames` pass; returns the frames stepped.
    template <class Done>
    int StepUntil(Done done, int maxFrames, float dt = FrameTime) {
        // The condition is tested before the first step and again after each one, including the
        // last, so checks placed inside it see every frame. A result equal to maxFrames can mean a
        // timeout, which is why callers ask for fewer.
        int frames = 0;
        while (!done() && frames < maxFrames) {
            Step(1, dt);
            ++frames;
        }
        return frames;
    }

    int spawned_ = 0;
};

TEST_F(NavigationAgents, ReachesAPointBehindAWallByGoingRoundIt) {
    Ground();
    nav().AddObstacle(NavShape::Box(Vec2{-6.0f, -0.5f}, Vec2{6.0f, 0.5f}));
    NavAgent& agent = Spawn({0.0f, 0.0f, -5.0f});
    const Vec3 goal{0.0f, 0.0f, 5.0f};
    ASSERT_TRUE(agent.SetDestination(goal));
    Step();
    ASSERT_TRUE(agent.hasPath());
    const float plannedLength = agent.remainingDistance();
    // Counts the first step, which was taken before the loop begins.
    float walked = Flat(At(agent), {0.0f, 0.0f, -5.0f});
    Vec3 last = At(agent);
    for (int frame = 0; frame < 900 && !agent.hasArrived(); ++frame) {
        Step();
        const Vec3 p = At(agent);
        walked += Flat(p, last);
        last = p;
        ASSERT_TRUE(nav().IsWalkable(p)) << "frame " << frame;
        // Its body never overlaps the wall: the centre stays beyond the wall plus the radius.
        ASSERT_FALSE(std::abs(p.x) < 6.45f && std::abs(p.z) < 0.95f)
            << "at " << p.x << ", " << p.z << " in frame " << frame;
    }
    ASSERT_TRUE(agent.hasArrived());
    EXPECT_LE(Flat(At(agent), goal), 0.05f + 1e-4f);
    // Round the closest end of the wall: corners of the walkable cells at (+-6.5, +-1).
    const float shortest = 2.0f * std::sqrt(6.5f * 6.5f + 4.0f * 4.0f) + 2.0f;
    // The shortest way is 2 * sqrt(6.5 * 6.5 + 4 * 4) + 2, about 17.26. The walk may fall slightly
    // below that because the agent halts 0.05 short of the goal, and may exceed it by 6 %.
    EXPECT_GE(walked, shortest - 0.1f);
    EXPECT_LE(walked, shortest * 1.06f);
    // Out of sight of the goal the length runs along the grid: up to 8 % longer than straight.
    EXPECT_GE(plannedLength, walked - 0.25f);
    EXPECT_LE(plannedLength, walked * 1.08f);
}

TEST_F(NavigationAgents, NeverEntersAFencedYardAndStopsAtItsNearestWalkableSpot) {
    Ground();
    FencedYard();
    NavAgent& agent = Spawn({-8.0f, 0.0f, -8.0f});
    // The point lies inside the yard, so it is moved to the nearest ground. Blocked ground reaches
    // x = 3.55, which cuts into the cell from 3.5 to 4.0, so walkable cells begin at 4.0. East is
    // 2.0 away and north 3.7, so x changes and z stays 0.3.
    ASSERT_TRUE(agent.SetDestination({2.0f, 0.0f, 0.3f}));
    // The nearest ground outside the fence is east of the point, clear of the fence's east wall.
    EXPECT_NEAR(agent.destination().x, 4.0f, 0.01f);
    EXPECT_NEAR(agent.destination().z, 0.3f, 1e-4f);
    const int frames = StepUntil(
        [&] {
            // EXPECT and not ASSERT: this lambda returns bool, and a fatal assertion compiles only
            // in a function returning void.
            EXPECT_FALSE(InYard(At(agent))) << At(agent).x << ", " << At(agent).z;
            return agent.hasArrived() && glm::length(agent.velocity()) == 0.0f;
        },
        900);
    EXPECT_LT(frames, 900);
    EXPECT_LE(Flat(At(agent), agent.destination()), 0.05f + 1e-4f);
}

// One run's stopping distance and frame length. At 2 units/s a frame of 0.25 s covers 0.5 units,
// ten times the smallest stopping distance, so the long frames show whether an agent would step
// past its stopping point.
struct StopCase {
    float stoppingDistance;
    float frameTime;  // seconds
};

class NavigationStopping : public NavigationAgents,
                           public ::testing::WithParamInterface<StopCase> {};

TEST_P(NavigationStopping, RemainingDistanceFollowsThePathAndMotionEndsOnArrival) {
    Ground();
    NavAgent& agent = Spawn({-8.0f, 0.0f, 0.0f}, 2.0f);
    agent.SetStoppingDistance(GetParam().stoppingDistance);
    const float dt = GetParam().frameTime;
    const Vec3 goal{8.0f, 0.0f, 0.0f};
    EXPECT_EQ(agent.remainingDistance(), 0.0f);  // no destination yet
    ASSERT_TRUE(agent.SetDestination(goal));
    Step(1, dt);
    // One frame at full speed takes 2 * dt off the 16 units. The tolerance includes that same
    // amount, so an agent still gathering speed passes too.
    EXPECT_NEAR(agent.remainingDistance(), 16.0f - 2.0f * dt, 0.05f + 2.0f * dt);
    float previous = agent.remainingDistance();
    StepSeconds(4.0f, dt);
    EXPECT_NEAR(glm::length(agent.velocity()), 2.0f, 0.01f);
    EXPECT_NEAR(agent.remainingDistance(), Flat(At(agent), goal), 1e-3f);
    // A stopping distance of 0 still ends 0.05 short of the goal; larger values such as 0.8 count
    // as given.
    const float stop = std::max(GetParam().stoppingDistance, 0.05f);
    // About 8 units are left after the four seconds above, roughly 4 s of walking, so the limit of
    // 10 s of frames is generous at any frame length.
    const int frames = StepUntil(
        [&] {
            EXPECT_LE(agent.remainingDistance(), previous + 1e-4f);
            // However long the frame, it never runs past the point where it stops.
            EXPECT_GE(agent.remainingDistance(), stop - 1e-3f);
            previous = agent.remainingDistance();
            return glm::length(agent.velocity()) == 0.0f;
        },
        static_cast<int>(10.0f / dt), dt);
    ASSERT_LT(frames, static_cast<int>(10.0f / dt));
    EXPECT_TRUE(agent.hasArrived());
    EXPECT_TRUE(agent.hasPath());
    EXPECT_LE(agent.remainingDistance(), stop + 1e-3f);
    EXPECT_GE(agent.remainingDistance(), stop - 1e-3f);
    const Vec3 rest = At(agent);
    Step(30, dt);
    EXPECT_EQ(At(agent), rest);
    EXPECT_EQ(glm::length(agent.velocity()), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(StoppingDistances, NavigationStopping,
                         ::testing::Values(StopCase{0.0f, 1.0f / 60.0f},
                                           StopCase{0.8f, 1.0f / 60.0f}, StopCase{0.0f, 0.25f},
                                           StopCase{0.8f, 0.25f}, StopCase{1.1f, 0.2f}));

TEST_F(NavigationAgents, SwitchedOffItHoldsStillAndSwitchedOnItStartsWhereItStands) {
    Ground();
    FencedYard();
    NavAgent& agent = Spawn({-8.0f, 0.0f, 0.0f});
    ASSERT_TRUE(agent.SetDestination({8.0f, 0.0f, -8.0f}));
    Step(30);
    ASSERT_GT(glm::length(agent.velocity()), 1.0f);

    // Switching off takes effect at once, without a step: path, destination and velocity are gone
    // and the hold on the field is released, while the field itself stays cached.
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.hasDestination());
    EXPECT_EQ(glm::length(agent.velocity()), 0.0f);
    const Vec3 stopped = At(agent);
    Step(30);
    EXPECT_EQ(At(agent), stopped);
    EXPECT_EQ(nav().fields().FieldCount(), 1);  // cached, but nobody holds it
    EXPECT_EQ(
        nav().fields().Field(nav().fields().Find(nav().grid().CellAt(Vec2{8.0f, -8.0f}))).users(),
        0);

    // Carried into the yard while off: it stays put until switched on, then steps out there.
    agent.transform().SetPosition({-1.0f, 0.0f, 2.2f});
    Step(10);
    EXPECT_EQ(At(agent), (Vec3{-1.0f, 0.0f, 2.2f}));
    agent.SetEnabled(true);
    // Checked before any step, since switching on does the move itself. From (-1, 2.2) the north
    // edge of walkable ground at z = 4 is 1.8 away and the west edge at x = -4 is 3.0 away, so
    // only z changes.
    EXPECT_TRUE(nav().IsWalkable(At(agent)));
    EXPECT_NEAR(At(agent).x, -1.0f, 1e-3f);
    EXPECT_NEAR(At(agent).z, 4.0f, 0.01f);  // the yard's north side is the nearest way out
    Step(30);
    EXPECT_NEAR(At(agent).z, 4.0f, 0.01f);  // no path, no motion

    ASSERT_TRUE(agent.SetDestination({-8.0f, 0.0f, 8.0f}));
    // The straight way is sqrt(7 * 7 + 4 * 4), about 8.06 units or 2.7 s. With one second to spare
    // that makes 221 frames, which is the tight limit; 600 only ends the loop.
    const int frames = StepUntil([&] { return agent.hasArrived(); }, 600);
    EXPECT_LT(frames, 600);
    // From (-1, 4) the way to (-8, 8) is short and open: it did not walk back round the yard.
    EXPECT_LT(frames, static_cast<int>((glm::length(Vec2{7.0f, 4.0f}) / 3.0f + 1.0f) * 60.0f));
}

TEST_F(NavigationAgents, AgentsHeadingForOneCellShareOneField) {
    Ground();
    NavAgent& a = Spawn({-8.0f, 0.0f, -8.0f});
    NavAgent& b = Spawn({8.0f, 0.0f, -8.0f});
    NavAgent& c = Spawn({0.0f, 0.0f, -8.0f});
    ASSERT_TRUE(a.SetDestination({0.1f, 0.0f, 8.1f}));
    ASSERT_TRUE(b.SetDestination({0.1f, 0.0f, 8.1f}));
    ASSERT_TRUE(c.SetDestination({0.4f, 0.0f, 8.4f}));  // same cell, another point in it
    Step();
    EXPECT_EQ(nav().fields().FieldCount(), 1);
    // The first request for the cell starts the build and the other two join it: one build, three
    // users. Looking the field up by the cell of a's goal finds c's as well, because the key is
    // the cell and not the exact point.
    EXPECT_EQ(nav().fields().BuildsStarted(), 1u);
    const auto id = nav().fields().Find(nav().grid().CellAt(Vec2{0.1f, 8.1f}));
    ASSERT_NE(id, platform::FlowFieldCache::None);
    EXPECT_EQ(nav().fields().Field(id).users(), 3);
    NavAgent& d = Spawn({0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(d.SetDestination({-5.0f, 0.0f, 5.0f}));
    Step();
    EXPECT_EQ(nav().fields().FieldCount(), 2);
    EXPECT_EQ(nav().fields().BuildsStarted(), 2u);
    StepSeconds(8.0f);
    EXPECT_EQ(nav().fields().BuildsStarted(), 2u);
    EXPECT_TRUE(c.hasArrived() || a.hasArrived() || b.hasArrived());
}

TEST_F(NavigationAgents, AMovingTargetsFieldIsRebuiltOnlyWhenItChangesCell) {
    Ground();
    std::vector<NavAgent*> chasers{&Spawn({-8.0f, 0.0f, -8.0f}, 2.5f),
                                   &Spawn({-8.0f, 0.0f, 8.0f}, 2.5f),
                                   &Spawn({8.0f, 0.0f, -8.0f}, 2.5f)};
    int cellChanges = 0;
    // No real cell is -1, so the first frame counts as a change and matches the first build.
    int lastCell = -1;
    for (int frame = 0; frame < 360; ++frame) {
        // 1.5 units/s along x: a new cell about every 20 frames.
        const Vec3 target{-4.0f + 1.5f * static_cast<float>(frame) / 60.0f, 0.0f, 0.2f};
        const int cell = nav().grid().CellAt(Vec2{target.x, target.z});
        // Read before the destinations are set, so a build is counted whether it starts there or
        // during the step.
        const std::uint64_t before = nav().fields().BuildsStarted();
        for (NavAgent* chaser : chasers) {
            ASSERT_TRUE(chaser->SetDestination(target));
        }
        Step();
        const std::uint64_t built = nav().fields().BuildsStarted() - before;
        EXPECT_EQ(built, cell != lastCell ? 1u : 0u) << "frame " << frame;
        cellChanges += cell != lastCell ? 1 : 0;
        lastCell = cell;
    }
    EXPECT_EQ(nav().fields().BuildsStarted(), static_cast<std::uint64_t>(cellChanges));
    // The target covers about 9 units, some 18 cells of 0.5; the lower limit only makes sure that
    // it really crossed many.
    EXPECT_GE(cellChanges, 12);
    EXPECT_LE(nav().fields().FieldCount(), platform::FlowFieldCache::DefaultCapacity);
    // They caught up: one on the target, the others against it.
    float nearest = 100.0f;
    for (NavAgent* chaser : chasers) {
        nearest = std::min(nearest, Flat(At(*chaser), chaser->destination()));
        EXPECT_LT(Flat(At(*chaser), chaser->destination()), 2.0f);
    }
    EXPECT_LT(nearest, 0.5f);
}

TEST_F(NavigationAgents, WhileItsNewFieldBuildsAnAgentFollowsTheOldOne) {
    Ground();
    nav().SetFieldBuildBudget(200);  // a field of this grid takes 8 frames
    NavAgent& agent = Spawn({-8.0f, 0.0f, -8.0f});
    ASSERT_TRUE(agent.SetDestination({8.0f, 0.0f, 8.0f}));
    EXPECT_TRUE(agent.pathPending());
    EXPECT_FALSE(agent.hasPath());
    const int firstBuild = StepUntil([&] { return !agent.pathPending(); }, 50);
    // The grid has 40 x 40 = 1600 cells, and 200 a frame makes 8 frames.
    EXPECT_EQ(firstBuild, 8);
    Step(30);
    ASSERT_TRUE(agent.SetDestination({8.0f, 0.0f, -8.0f}));
    int waited = 0;
    // While the new field is pending the agent must still have a path and keep moving. Full speed
    // is 0.05 units a frame, so more than 0.03 rules out a stall.
    while (agent.pathPending() && waited < 50) {
        const Vec3 before = At(agent);
        Step();
        ++waited;
        EXPECT_TRUE(agent.hasPath());
        EXPECT_GT(Flat(At(agent), before), 0.03f) << "frame " << waited;
    }
    // Only the cells nearer the new goal than the agent are needed: less than a whole field.
    EXPECT_GT(waited, 1);
    EXPECT_LT(waited, 8);
    const int frames = StepUntil([&] { return agent.hasArrived(); }, 900);
    EXPECT_LT(frames, 900);
    EXPECT_LE(Flat(At(agent), {8.0f, 0.0f, -8.0f}), 0.06f);
}

TEST_F(NavigationAgents, UnreachableDestinationLeavesTheAgentStanding) {
    Ground();
    nav().AddObstacle(NavShape::Box(Vec2{-10.0f, -0.5f}, Vec2{10.0f, 0.5f}));
    NavAgent& agent = Spawn({0.0f, 0.0f, -5.0f});
    // Accepted, because the point itself is good ground. The wall spans the whole grid, so it
    // takes the field to show that no way leads there; the agent then has neither a path nor a
    // pending one, and the distance is infinite.
    ASSERT_TRUE(agent.SetDestination({0.0f, 0.0f, 5.0f}));
    Step(60);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    EXPECT_TRUE(std::isinf(agent.remainingDistance()));
    EXPECT_EQ(At(agent), (Vec3{0.0f, 0.0f, -5.0f}));
}

TEST_F(NavigationAgents, OnOpenGroundAgentsWalkStraightAndKeepTheirHeight) {
    // Ground() is not called here, so there is no grid and the agent heads straight for its goal.
    // The offsets 3 and 4 make the way exactly 5 long, and x * 4 - z * 3 stays 0 on that line.
    NavAgent& agent = Spawn({0.0f, 0.7f, 0.0f}, 2.0f);
    ASSERT_TRUE(agent.SetDestination({3.0f, 0.0f, 4.0f}));
    Step();
    EXPECT_NEAR(agent.remainingDistance(), 5.0f, 0.05f);
    const int frames = StepUntil(
        [&] {
            const Vec3 p = At(agent);
            EXPECT_NEAR(p.x * 4.0f - p.z * 3.0f, 0.0f, 1e-3f);
            EXPECT_EQ(p.y, 0.7f);
            return agent.hasArrived();
        },
        600);
    EXPECT_LT(frames, 600);
    EXPECT_LE(Flat(At(agent), {3.0f, 0.0f, 4.0f}), 0.05f + 1e-4f);
}

TEST_F(NavigationAgents, WarpPlacesTheAgentOnGroundAndKeepsItsDestination) {
    Ground();
    FencedYard();
    NavAgent& agent = Spawn({-8.0f, 0.0f, -8.0f});
    ASSERT_TRUE(agent.SetDestination({8.0f, 0.0f, 8.0f}));
    Step(10);
    // The spot is inside the yard, so the agent lands on the nearest ground, 1.4 to the east at x
    // = 4. Warping clears the velocity but not the destination, and the walk resumes without
    // another SetDestination.
    ASSERT_TRUE(agent.Warp({2.6f, 0.0f, 0.5f}));
    EXPECT_NEAR(At(agent).x, 4.0f, 0.01f);
    EXPECT_NEAR(At(agent).z, 0.5f, 1e-3f);
    EXPECT_EQ(glm::length(agent.velocity()), 0.0f);
    EXPECT_TRUE(agent.hasDestination());
    const int frames = StepUntil([&] { return agent.hasArrived(); }, 600);
    EXPECT_LT(frames, 600);
}

TEST_F(NavigationAgents, TurnsTowardsItsMotionAtItsAngularSpeed) {
    Ground();
    NavAgent& turning = Spawn({0.0f, 0.0f, -4.0f});
    turning.SetAngularSpeed(180.0f);
    NavAgent& fixed = Spawn({0.0f, 0.0f, 4.0f});
    fixed.SetUpdateRotation(false);
    ASSERT_TRUE(turning.SetDestination({8.0f, 0.0f, -4.0f}));
    ASSERT_TRUE(fixed.SetDestination({8.0f, 0.0f, 4.0f}));
    Step(15);
    const Vec3 f = turning.transform().forward();
    // The agent starts facing +z and has to turn 90 degrees to +x. At 180 degrees a second, 15
    // frames turn it 45 degrees, and the tolerance is about one frame's turn of 3 degrees. After
    // 30 frames it faces +x, well before it arrives.
    EXPECT_NEAR(std::atan2(f.x, f.z) * platform::Rad2Deg, 45.0f, 3.1f);
    Step(45);
    EXPECT_NEAR(turning.transform().forward().x, 1.0f, 1e-4f);
    EXPECT_EQ(fixed.transform().rotation(), platform::QuatIdentity);
}

TEST_F(NavigationAgents, BadSettingsAndDestinationsAreNamedAndIgnored) {
    ExpectErrors();
    Ground();
    NavAgent& agent = Spawn({0.0f, 0.0f, 0.0f}, 2.0f);
    EXPECT_FALSE(agent.SetDestination({NAN, 0.0f, 1.0f}));
    EXPECT_TRUE(Logged("not a finite point"));
    EXPECT_FALSE(agent.hasDestination());
    agent.SetSpeed(-1.0f);
    EXPECT_TRUE(Logged("speed must be >= 0, got -1"));
    // A refused value leaves the previous one in place, here the speed passed to Spawn.
    EXPECT_EQ(agent.speed(), 2.0f);
    agent.SetAcceleration(0.0f);
    EXPECT_TRUE(Logged("acceleration must be > 0"));
    agent.SetRadius(INFINITY);
    EXPECT_EQ(agent.radius(), 0.45f);
    nav().SetFieldBuildBudget(0);
    EXPECT_TRUE(Logged("build budget"));
    EXPECT_EQ(nav().fieldBuildBudget(), Navigation::DefaultFieldBuildBudget);
    // Being switched off is a reason of its own for refusal: the point asked for next is finite
    // and on the ground.
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.SetDestination({1.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(Logged("needs the agent switched on"));
}

}  // namespace
