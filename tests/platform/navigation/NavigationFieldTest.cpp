#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/navigation/FlowField.h"
#include "platform/navigation/NavGrid.h"

using platform::FlowField;
using platform::FlowFieldCache;
using platform::NavGrid;
using platform::NavGridSettings;
using platform::NavShape;
using platform::Vec2;

namespace {

NavGridSettings Square(float half, float clearance, float cellSize = 0.5f) {
    NavGridSettings settings;
    settings.min = Vec2{-half};
    settings.max = Vec2{half};
    settings.cellSize = cellSize;
    settings.clearance = clearance;
    return settings;
}

// Drains the whole queue, so the returned field is finished. The id is never released, which keeps
// the field held; the reference belongs to the cache and must not outlive it.
const FlowField& BuildField(FlowFieldCache& cache, int goal) {
    const FlowFieldCache::Id id = cache.Acquire(goal);
    while (cache.QueuedCount() > 0) {
        cache.RunBuilds(1000000);
    }
    return cache.Field(id);
}

// A straight step costs 70 and a diagonal one 99, a whole-number ratio close to the square root of
// 2. Cell (0, 3) is 10 by 7 cells from the goal, so it costs 7 * 99 + 3 * 70 = 903.
TEST(NavigationField, OpenGroundDistancesAreOctile) {
    NavGrid grid;
    ASSERT_TRUE(grid.Reset(Square(5.0f, 0.0f)));
    FlowFieldCache cache(grid);
    const int goal = grid.CellAt(10, 10);
    const FlowField& field = BuildField(cache, goal);
    ASSERT_TRUE(field.ready());
    for (int cell = 0; cell < grid.cellCount(); ++cell) {
        const int dx = std::abs(grid.CellX(cell) - 10);
        const int dz = std::abs(grid.CellZ(cell) - 10);
        const auto expected = static_cast<std::uint32_t>(
            std::min(dx, dz) * 99 + (std::max(dx, dz) - std::min(dx, dz)) * 70);
        ASSERT_EQ(field.Cost(cell), expected) << "cell " << cell;
    }
    // Three straight steps cost 210; divided by 70 and multiplied by the cell size of 0.5, that is
    // 1.5 world units.
    EXPECT_FLOAT_EQ(field.Distance(grid.CellAt(13, 10)), 1.5f);
    EXPECT_EQ(field.Step(goal), FlowField::NoStep);
    // Following the steps from a far cell ends at the goal in as many steps as the octile count.
    int at = grid.CellAt(0, 3);
    int steps = 0;
    // The limit ends the walk if the steps ever form a loop that misses the goal.
    while (at != goal && steps < 100) {
        const std::uint8_t s = field.Step(at);
        ASSERT_NE(s, FlowField::NoStep);
        at = grid.CellAt(grid.CellX(at) + NavGrid::DirX[s], grid.CellZ(at) + NavGrid::DirZ[s]);
        ++steps;
    }
    // Seven diagonal steps and three straight ones: the larger of the two axis distances.
    EXPECT_EQ(steps, 10);
}

TEST(NavigationField, NoStepCutsACornerAndWalledOffCellsAreUnreachable) {
    NavGrid grid;
    ASSERT_TRUE(grid.Reset(Square(5.0f, 0.0f, 1.0f)));
    // A closed cell east of the goal, and a walled pocket in the north-east corner.
    grid.MarkUnwalkable(NavShape::Box(Vec2{1.0f, 0.0f}, Vec2{2.0f, 1.0f}));
    grid.MarkUnwalkable(NavShape::Box(Vec2{2.0f, 2.0f}, Vec2{5.0f, 3.0f}));
    grid.MarkUnwalkable(NavShape::Box(Vec2{2.0f, 3.0f}, Vec2{3.0f, 5.0f}));
    FlowFieldCache cache(grid);
    const int goal = grid.CellAt(Vec2{0.5f, 0.5f});
    const FlowField& field = BuildField(cache, goal);
    // From the cell north-east of the goal the diagonal would graze the closed cell.
    EXPECT_EQ(field.Cost(grid.CellAt(Vec2{1.5f, 1.5f})), 140u);
    // The open cell north of the goal is the way round: one step west to it and one south make the
    // 140 above, where a cut corner would cost 99.
    EXPECT_EQ(field.Cost(grid.CellAt(Vec2{0.5f, 1.5f})), 70u);
    // This cell is open itself, but the two marked strips and the grid's bounds shut it in, so its
    // distance is infinite.
    EXPECT_FALSE(field.Reaches(grid.CellAt(Vec2{4.5f, 4.5f})));
    EXPECT_TRUE(std::isinf(field.Distance(grid.CellAt(Vec2{4.5f, 4.5f}))));
    EXPECT_FALSE(field.Reaches(grid.CellAt(Vec2{1.5f, 0.5f})));
}

TEST(NavigationField, BuildsResumeWithinTheBudgetAndMatchAWholeBuild) {
    NavGrid grid;
    ASSERT_TRUE(grid.Reset(Square(10.0f, 0.45f)));
    // The wall stops short of the bounds on both sides, so the far side can still be reached, by a
    // detour that the sliced build has to get right as well.
    grid.AddObstacle(NavShape::Box(Vec2{-6.0f, -0.5f}, Vec2{6.0f, 0.5f}));
    FlowFieldCache whole(grid);
    const int goal = grid.CellAt(Vec2{0.0f, 5.0f});
    const FlowField& reference = BuildField(whole, goal);

    FlowFieldCache sliced(grid);
    const FlowFieldCache::Id id = sliced.Acquire(goal);
    int frames = 0;
    while (!sliced.Field(id).ready()) {
        EXPECT_LE(sliced.RunBuilds(100), 100);
        ++frames;
        // Stops the test if a build makes no progress.
        ASSERT_LT(frames, 1000);
    }
    // Rounds up: 1340 walkable cells, for example, need (1340 + 99) / 100 = 14 calls. Equality
    // shows that each cell is paid for once and that no call before the last leaves budget unused.
    EXPECT_EQ(static_cast<std::size_t>(frames), (grid.WalkableCount() + 99) / 100);
    for (int cell = 0; cell < grid.cellCount(); ++cell) {
        ASSERT_EQ(sliced.Field(id).Cost(cell), reference.Cost(cell)) << "cell " << cell;
    }
}

TEST(NavigationField, SettlingStopsAtTheHoldersCellAndCarriesOnForFartherOnes) {
    NavGrid grid;
    ASSERT_TRUE(grid.Reset(Square(10.0f, 0.45f)));
    grid.AddObstacle(NavShape::Box(Vec2{-6.0f, -0.5f}, Vec2{6.0f, 0.5f}));
    FlowFieldCache whole(grid);
    const int goal = grid.CellAt(Vec2{0.0f, 5.0f});
    const FlowField& reference = BuildField(whole, goal);

    FlowFieldCache cache(grid);
    const FlowFieldCache::Id id = cache.Acquire(goal);
    const FlowField& field = cache.Field(id);
    const int near = grid.CellAt(Vec2{2.0f, 6.0f});
    const int far = grid.CellAt(Vec2{0.0f, -5.0f});  // round the wall
    const int first = cache.Settle(id, near, 1000000);
    ASSERT_TRUE(field.ready());
    EXPECT_FALSE(field.complete());
    EXPECT_TRUE(field.Covers(near));
    EXPECT_FALSE(field.Covers(far));
    EXPECT_EQ(field.Cost(far), FlowField::Unreachable);  // not known yet, so nothing is read
    EXPECT_LT(static_cast<std::size_t>(first), grid.WalkableCount() / 4);
    EXPECT_EQ(cache.Settle(id, near, 1000000), 0);  // covered: nothing more to do
    // A budget too small leaves the far cell uncovered; the next call carries on.
    EXPECT_EQ(cache.Settle(id, far, 10), 10);
    EXPECT_FALSE(field.Covers(far));
    cache.Settle(id, far, 1000000);
    EXPECT_TRUE(field.Covers(far));
    // Every covered cell is final: the same as in the whole build, and the path down from the
    // far cell stays within covered cells.
    for (int cell = 0; cell < grid.cellCount(); ++cell) {
        if (field.Covers(cell)) {
            ASSERT_EQ(field.Cost(cell), reference.Cost(cell)) << "cell " << cell;
            ASSERT_EQ(field.Step(cell), reference.Step(cell)) << "cell " << cell;
        }
    }
    int at = far;
    for (int steps = 0; at != goal && steps < 200; ++steps) {
        ASSERT_TRUE(field.Covers(at));
        const std::uint8_t s = field.Step(at);
        at = grid.CellAt(grid.CellX(at) + NavGrid::DirX[s], grid.CellZ(at) + NavGrid::DirZ[s]);
    }
    EXPECT_EQ(at, goal);
    // A cell the goal cannot be reached from takes the whole build, which then knows it.
    const int walled = grid.CellAt(Vec2{0.0f, 0.0f});
    cache.Settle(id, walled, 1000000);
    EXPECT_TRUE(field.complete());
    EXPECT_EQ(field.Cost(walled), FlowField::Unreachable);
    EXPECT_EQ(cache.BuildsStarted(), 1u);
    EXPECT_EQ(cache.BuildsCompleted(), 1u);
}

TEST(NavigationField, UnheldFieldsAreEvictedOldestFirstAndHeldOnesNever) {
    NavGrid grid;
    ASSERT_TRUE(grid.Reset(Square(5.0f, 0.0f)));
    FlowFieldCache cache(grid);
    cache.SetCapacity(2);
    const int a = grid.CellAt(1, 1);
    const int b = grid.CellAt(5, 5);
    const int c = grid.CellAt(8, 2);
    const int d = grid.CellAt(2, 8);
    // Stays held to the end, so this oldest field must outlast the evictions below.
    const FlowFieldCache::Id held = cache.Acquire(a);
    cache.RunBuilds(1000000);
    cache.Release(cache.Acquire(b));  // never built: dropped as soon as it is let go
    EXPECT_EQ(cache.Find(b), FlowFieldCache::None);
    const FlowFieldCache::Id idB = cache.Acquire(b);
    cache.RunBuilds(1000000);
    cache.Release(idB);
    // A finished field stays cached after its release while there is room, unlike the unfinished
    // one before it.
    EXPECT_EQ(cache.FieldCount(), 2);
    const FlowFieldCache::Id idC = cache.Acquire(c);  // evicts b, the only unheld one
    cache.RunBuilds(1000000);
    EXPECT_EQ(idC, idB);  // its storage is reused
    EXPECT_EQ(cache.Find(b), FlowFieldCache::None);
    EXPECT_NE(cache.Find(a), FlowFieldCache::None);
    cache.Release(idC);
    // The cache is full again with a and c. Although a is older, c has to go because it is the one
    // nobody holds.
    const FlowFieldCache::Id idD = cache.Acquire(d);
    cache.RunBuilds(1000000);
    cache.Release(idD);
    EXPECT_EQ(cache.Find(a), held);
    EXPECT_EQ(cache.Find(c), FlowFieldCache::None);
    EXPECT_NE(cache.Find(d), FlowFieldCache::None);
    EXPECT_EQ(cache.FieldCount(), 2);
    // Counts a, b, c and d once each. The first request for b was dropped before it was built and
    // adds nothing.
    EXPECT_EQ(cache.BuildsCompleted(), 4u);
}

}  // namespace
