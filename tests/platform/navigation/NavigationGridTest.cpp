/*
 * Checks how a grid turns shapes and bounds into open and closed cells, and how it answers
 * questions about points and lines. Reset must succeed before shapes are added; obstacles then
 * close cells within the clearance, while marked areas close just the ground they cover. Point
 * queries go by the cell a point falls in, so expected values follow cell edges rather than exact
 * shape outlines. The last test uses the engine's log to check that refused settings and shapes
 * are explained.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/navigation/NavGrid.h"
#include "support/EngineFixture.h"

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

// One point with its expected answer; what is printed when the answer is wrong.
struct WalkCase {
    const char* what;
    Vec2 point;
    bool walkable;
};

TEST(NavigationGrid, ObstaclesKeepTheClearanceAndAreasDoNot) {
    NavGrid grid;
    // Twenty units at the default 0.5 make 40 cells a side. Since whole cells are closed, the
    // box's clearance edge at 1.45 closes the cell from 1.0 to 1.5, and the first open one starts
    // at 1.5.
    ASSERT_TRUE(grid.Reset(Square(10.0f, 0.45f)));
    EXPECT_EQ(grid.width(), 40);
    EXPECT_EQ(grid.height(), 40);
    grid.AddObstacle(NavShape::Box(Vec2{-1.0f, -1.0f}, Vec2{1.0f, 1.0f}));
    grid.AddObstacle(NavShape::Circle(Vec2{6.0f, 6.0f}, 1.0f));
    // The turn takes the long axis towards +x and -z. The two table points for this box are
    // equally far from its centre, so only the direction of the turn tells them apart.
    grid.AddObstacle(NavShape::OrientedBox(Vec2{-6.0f, 6.0f}, Vec2{2.0f, 0.25f}, 45.0f));
    // Cells from x = 6.0 on stay open, as no clearance is added; an obstacle of the same size
    // would close the next column too.
    grid.MarkUnwalkable(NavShape::Box(Vec2{4.0f, -6.0f}, Vec2{6.0f, -4.0f}));

    const std::vector<WalkCase> cases{
        {"inside the box", {0.0f, 0.0f}, false},
        {"within the clearance east of the box", {1.3f, 0.0f}, false},
        {"a cell clear of the inflated box", {1.6f, 0.0f}, true},
        {"within the clearance of the circle", {7.3f, 6.0f}, false},
        {"clear of the circle", {7.7f, 6.0f}, true},
        {"on the turned box's long axis", {-6.0f + 1.2f, 6.0f - 1.2f}, false},
        {"beside the turned box, off its axis", {-6.0f + 1.2f, 6.0f + 1.2f}, true},
        {"inside the marked area", {5.0f, -5.0f}, false},
        {"just outside the marked area, no clearance added", {6.2f, -5.0f}, true},
        {"within the clearance of the bounds", {9.8f, 0.0f}, false},
        {"clear of the bounds", {9.3f, 0.0f}, true},
        {"outside the bounds", {12.0f, 0.0f}, false},
    };
    for (const WalkCase& c : cases) {
        EXPECT_EQ(grid.IsWalkable(c.point), c.walkable) << c.what;
    }
    // Every point of a walkable cell keeps the clearance from the box.
    for (int cell = 0; cell < grid.cellCount(); ++cell) {
        if (!grid.IsWalkable(cell)) {
            continue;
        }
        const Vec2 lo = grid.CellMin(cell);
        const Vec2 hi = lo + Vec2{grid.cellSize()};
        // The gap between cell and box along x: positive when the cell lies wholly west or east of
        // the box, 0 when they overlap on that axis. It is taken from the cell's nearest edge, so
        // it holds for the whole cell. A cell from 1.5 to 2.0 gives 0.5. The y of a Vec2 is the
        // world's z.
        const float dx = std::max({0.0f, -1.0f - hi.x, lo.x - 1.0f});
        const float dz = std::max({0.0f, -1.0f - hi.y, lo.y - 1.0f});
        EXPECT_GE(std::sqrt(dx * dx + dz * dz), 0.45f) << "cell " << cell;
    }
}

TEST(NavigationGrid, MapsWorldPointsToCellsAndBack) {
    NavGrid grid;
    NavGridSettings settings;
    settings.min = Vec2{-35.0f, -20.0f};
    settings.max = Vec2{70.0f, 95.0f};
    ASSERT_TRUE(grid.Reset(settings));
    EXPECT_EQ(grid.width(), 210);
    EXPECT_EQ(grid.height(), 230);
    // (-8 + 35) / 0.5 = 54 and (12 + 20) / 0.5 = 64. The point lies exactly on the cell's lower
    // edges, which belong to the cell.
    const int cell = grid.CellAt(Vec2{-8.0f, 12.0f});
    EXPECT_EQ(grid.CellX(cell), 54);
    EXPECT_EQ(grid.CellZ(cell), 64);
    EXPECT_EQ(grid.CellCentre(cell), (Vec2{-7.75f, 12.25f}));
    EXPECT_EQ(grid.CellAt(grid.CellCentre(cell)), cell);
    EXPECT_EQ(grid.CellAt(Vec2{-35.01f, 0.0f}), NavGrid::NoCell);
    // The upper bound is outside the grid, so neighbouring cells never share an edge point.
    EXPECT_EQ(grid.CellAt(Vec2{70.0f, 0.0f}), NavGrid::NoCell);
    // NaN makes ordinary range comparisons false, so a plain check for being too low or too high
    // would let it through.
    EXPECT_EQ(grid.CellAt(Vec2{NAN, 0.0f}), NavGrid::NoCell);
}

TEST(NavigationGrid, NearestWalkablePointLeavesAnAreaByItsNearestSide) {
    NavGrid grid;
    ASSERT_TRUE(grid.Reset(Square(10.0f, 0.45f)));
    grid.MarkUnwalkable(NavShape::Box(Vec2{-3.0f, -3.0f}, Vec2{3.0f, 3.0f}));

    const Vec2 free{-6.3f, 1.7f};
    // A point that is already walkable comes back unchanged, not moved to its cell's centre.
    EXPECT_EQ(grid.NearestWalkable(free), free);
    // The east side is 0.8 away and the next nearest 2.6, so only x changes and z stays at 0.4.
    const auto east = grid.NearestWalkable(Vec2{2.2f, 0.4f});
    ASSERT_TRUE(east.has_value());
    EXPECT_NEAR(east->x, 3.0f, 0.01f);
    EXPECT_NEAR(east->y, 0.4f, 1e-4f);
    EXPECT_TRUE(grid.IsWalkable(*east));
    const auto south = grid.NearestWalkable(Vec2{-0.3f, -2.6f});
    ASSERT_TRUE(south.has_value());
    EXPECT_NEAR(south->x, -0.3f, 1e-4f);
    // The result must lie a shade beyond -3.0, because a point exactly on that edge falls in the
    // closed cell above it. The tolerance of 0.01 leaves room for this.
    EXPECT_NEAR(south->y, -3.0f, 0.01f);
    // Outside the bounds: brought in, past the bounds' clearance.
    const auto outside = grid.NearestWalkable(Vec2{25.0f, 0.2f});
    ASSERT_TRUE(outside.has_value());
    EXPECT_TRUE(grid.IsWalkable(*outside));
    // The outermost cells, from 9.5 to 10, are closed by the clearance of 0.45, so the nearest
    // open ground ends at 9.5.
    EXPECT_NEAR(outside->x, 9.5f, 0.01f);

    NavGrid closed;
    ASSERT_TRUE(closed.Reset(Square(2.0f, 0.0f)));
    closed.MarkUnwalkable(NavShape::Box(Vec2{-2.0f}, Vec2{2.0f}));
    // With the whole grid closed there is no point to offer, and the empty result says so.
    EXPECT_FALSE(closed.NearestWalkable(Vec2{0.0f}).has_value());
}

TEST(NavigationGrid, LineOfWalkabilityStopsAtWallsAndAtTouchedCorners) {
    NavGrid grid;
    ASSERT_TRUE(grid.Reset(Square(5.0f, 0.0f, 1.0f)));
    grid.MarkUnwalkable(NavShape::Box(Vec2{0.0f, 0.0f}, Vec2{1.0f, 1.0f}));
    EXPECT_TRUE(grid.LineWalkable(Vec2{-3.5f, -0.5f}, Vec2{3.5f, -0.5f}));
    EXPECT_FALSE(grid.LineWalkable(Vec2{-3.5f, 0.5f}, Vec2{3.5f, 0.5f}));
    EXPECT_FALSE(grid.LineWalkable(Vec2{-0.5f, -0.5f}, Vec2{1.5f, 1.5f}));
    // Exactly through the closed cell's corner: both cells beside the corner must be open.
    EXPECT_FALSE(grid.LineWalkable(Vec2{-0.5f, 0.5f}, Vec2{0.5f, 1.5f}));
    // The same diagonal one cell further north passes the corner (0, 2), where both cells beside
    // it are open.
    EXPECT_TRUE(grid.LineWalkable(Vec2{-0.5f, 1.5f}, Vec2{0.5f, 2.5f}));
    EXPECT_TRUE(grid.LineWalkable(Vec2{-0.5f, 0.5f}, Vec2{-0.5f, 3.5f}));
    EXPECT_FALSE(grid.LineWalkable(Vec2{0.5f, 0.5f}, Vec2{0.5f, 0.5f}));  // starts inside
}

// A refused setting together with a fragment its log message must contain.
struct BadSettings {
    const char* what;
    NavGridSettings settings;
    const char* message;
};

class NavigationGridSettings : public testing_support::EngineTest {
protected:
    bool Logged(const std::string& part) {
        for (const auto& line : engine().log().Lines()) {
            if (line.text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(NavigationGridSettings, BadSettingsAreNamedAndLeaveTheGridEmpty) {
    ExpectErrors();
    NavGridSettings flat = Square(5.0f, 0.4f);
    // One axis without extent is enough for a refusal; x keeps its full range here.
    flat.max.y = flat.min.y;
    NavGridSettings noCells = Square(5.0f, 0.4f);
    noCells.cellSize = 0.0f;
    NavGridSettings negative = Square(5.0f, 0.4f);
    negative.clearance = -0.1f;
    // Two million units at 0.5 are 4 million cells a side, a total far beyond a 32-bit count.
    NavGridSettings huge = Square(1e6f, 0.4f);
    const std::vector<BadSettings> cases{
        {"flat bounds", flat, "max > min"},
        {"zero cell size", noCells, "cell size"},
        {"negative clearance", negative, "clearance"},
        {"far too many cells", huge, "cells"},
    };
    for (const BadSettings& c : cases) {
        NavGrid grid;
        // Cleared for each case, or a message from an earlier one could satisfy the search.
        engine().log().Clear();
        EXPECT_FALSE(grid.Reset(c.settings)) << c.what;
        EXPECT_TRUE(grid.empty()) << c.what;
        EXPECT_TRUE(Logged(c.message)) << c.what;
    }
    NavGrid grid;
    EXPECT_FALSE(grid.AddObstacle(NavShape::Circle(Vec2{0.0f}, 1.0f)));
    EXPECT_TRUE(Logged("before the grid's bounds"));
    ASSERT_TRUE(grid.Reset(Square(5.0f, 0.4f)));
    EXPECT_FALSE(grid.AddObstacle(NavShape::Circle(Vec2{0.0f}, -1.0f)));
    EXPECT_TRUE(Logged("negative size"));
    // Ten units at 0.5 give 20 cells a side, and the clearance of 0.4 closes the outer ring,
    // leaving 18. The full count shows that the refused circle closed nothing.
    EXPECT_EQ(grid.WalkableCount(), static_cast<std::size_t>(18 * 18));
}

}  // namespace
