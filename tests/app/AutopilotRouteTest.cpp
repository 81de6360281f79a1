#include <gtest/gtest.h>

#include <vector>

#include "app/autopilot/AutopilotRoute.h"

using app::AutopilotRoute;
using app::RouteBlock;
using platform::Vec3;

namespace {

using Area = app::AutopilotView::Area;

constexpr float FigureRadius = 0.4f;

// The level's base walls: inside x -10..10, z -10..10, the gate from x -2 to 2 in the north.
std::vector<RouteBlock> Base() {
    return {
        {{{-11.0f, 10.0f}, {-2.0f, 11.0f}}, true},    // north, west of the gate
        {{{2.0f, 10.0f}, {11.0f, 11.0f}}, true},      // north, east of it
        {{{-11.0f, -11.0f}, {11.0f, -10.0f}}, true},  // south
        {{{10.0f, -10.0f}, {11.0f, 10.0f}}, true},    // east
        {{{-11.0f, -10.0f}, {-10.0f, 10.0f}}, true},  // west
    };
}

// Whether a figure walking from `from` along `way` keeps clear of every block: solids by its
// radius, pads by a hair more than it, the pads the way begins or ends on aside.
::testing::AssertionResult Walkable(const std::vector<RouteBlock>& blocks, const Vec3& from,
                                    const std::vector<Vec3>& way) {
    Vec3 at = from;
    for (const Vec3& next : way) {
        for (int i = 0; i <= 200; ++i) {
            const Vec3 point = at + (next - at) * (static_cast<float>(i) / 200.0f);
            for (const RouteBlock& block : blocks) {
                const float by = block.solid ? FigureRadius - 0.02f : FigureRadius + 0.02f;
                const bool ends = !block.solid && (block.area.Contains(from, by) ||
                                                   block.area.Contains(way.back(), by));
                if (!ends && block.area.Contains(point, by - 1e-3f) &&
                    !block.area.Contains(from, by)) {
                    return ::testing::AssertionFailure()
                           << "runs into the block at " << block.area.min.x << ", "
                           << block.area.min.y << " by " << point.x << ", " << point.z;
                }
            }
        }
        at = next;
    }
    return ::testing::AssertionSuccess();
}

float Length(const Vec3& from, const std::vector<Vec3>& way) {
    float length = 0.0f;
    Vec3 at = from;
    for (const Vec3& next : way) {
        length += app::GroundDistance(at, next);
        at = next;
    }
    return length;
}

}  // namespace

TEST(AutopilotRoute, FindsAShortWalkableWayRoundTheWalls) {
    const struct {
        const char* what;
        Vec3 from, to;
        float longest;  // units the way may take
    } cases[] = {
        {"in the open", {-15, 0, 20}, {-15, 0, 30}, 10.0f},
        {"inside", {-5, 0, 0}, {5, 0, 5}, 11.2f},
        {"out through the gate", {-5, 0, 0}, {0, 0, 20}, 22.0f},
        {"in through the gate", {-5, 0, 20}, {0, 0, 0}, 22.0f},
        {"across the base, outside", {-15, 0, 0}, {15, 0, 0}, 48.0f},
        {"from behind the base in", {5, 0, -15}, {0, 0, 0}, 54.0f},
        {"from a wall's foot, off along it", {-1.83f, 0, 11.52f}, {-1.47f, 0, 6.53f}, 8.0f},
        {"to a banknote by the wall outside", {-2, 0, 9}, {-8.05f, 0, 11.5f}, 12.0f},
    };
    const std::vector<RouteBlock> blocks = Base();
    for (const auto& c : cases) {
        AutopilotRoute route;
        const Vec3 next = route.Next(blocks, c.from, c.to);
        ASSERT_FALSE(route.Way().empty()) << c.what;
        EXPECT_EQ(next, route.Way().front()) << c.what;
        EXPECT_GT(app::GroundDistance(c.from, next), 0.3f) << c.what << ": it would stand still";
        EXPECT_TRUE(Walkable(blocks, c.from, route.Way())) << c.what;
        EXPECT_LE(Length(c.from, route.Way()), c.longest) << c.what;
        // The goal, or where the wall lets it stand nearest to it.
        EXPECT_LT(app::GroundDistance(route.Way().back(), c.to), 0.7f) << c.what;
    }
}

TEST(AutopilotRoute, WalksRoundPadsButOntoTheOneItMeans) {
    std::vector<RouteBlock> blocks = Base();
    const Area pad{{-1.0f, 3.0f}, {1.0f, 5.0f}};
    blocks.push_back({pad, false});
    AutopilotRoute route;

    (void)route.Next(blocks, {0, 0, 0}, {0, 0, 8});
    EXPECT_GT(route.Way().size(), 1u) << "not straight over the pad";
    EXPECT_TRUE(Walkable(blocks, {0, 0, 0}, route.Way()));

    EXPECT_EQ(route.Next(blocks, {0, 0, 0}, {0, 0, 4}), (Vec3{0, 0, 4}))
        << "the pad it walks to is no block";
    EXPECT_EQ(route.Next(blocks, {0, 0, 5.2f}, {0, 0, 8}), (Vec3{0, 0, 8}))
        << "nor the pad it stands on";
}

TEST(AutopilotRoute, KeepsWhatItLearnedOnlyWhileTheBlocksStay) {
    std::vector<RouteBlock> blocks = Base();
    AutopilotRoute route;
    (void)route.Next(blocks, {-15, 0, 0}, {15, 0, 0});
    EXPECT_GT(route.Way().size(), 1u);
    // The base taken away, as a barrier is when its zone opens: straight across.
    blocks.clear();
    EXPECT_EQ(route.Next(blocks, {-15, 0, 0}, {15, 0, 0}), (Vec3{15, 0, 0}));
    // Closed in on every side: no way, so a free step towards it, and the unstuck goal takes
    // over when that leads nowhere.
    blocks = {{{{-1.0f, -1.0f}, {1.0f, -0.9f}}, true},
              {{{-1.0f, 0.9f}, {1.0f, 1.0f}}, true},
              {{{-1.0f, -1.0f}, {-0.9f, 1.0f}}, true},
              {{{0.9f, -1.0f}, {1.0f, 1.0f}}, true}};
    const Vec3 from{5, 0, 5};
    const Vec3 step = route.Next(blocks, from, {0, 0, 0});
    EXPECT_NEAR(app::GroundDistance(from, step), 1.0f, 1e-4f);
    EXPECT_LT(app::GroundDistance(step, Vec3{0, 0, 0}),
              app::GroundDistance(from, Vec3{0, 0, 0}) - 0.9f);
}

TEST(AutopilotRoute, WalksRoundMonstersAsTheyStandButUpToOneItMeans) {
    std::vector<RouteBlock> blocks = Base();
    // A pack outside the wall's east end, between the figure and the gate.
    const std::vector<Area> pack{{{5.5f, 11.2f}, {6.5f, 12.2f}}, {{5.5f, 12.2f}, {6.5f, 13.2f}}};
    AutopilotRoute route;
    (void)route.Next(blocks, {9, 0, 12.5f}, {0, 0, 12.5f}, pack);
    EXPECT_GT(route.Way().size(), 1u) << "not through the pack";
    std::vector<RouteBlock> withPack = blocks;
    for (const Area& body : pack) {
        withPack.push_back({body, true});
    }
    EXPECT_TRUE(Walkable(withPack, {9, 0, 12.5f}, route.Way()));
    // Nothing of them is kept: gone, the way is straight again.
    EXPECT_EQ(route.Next(blocks, {9, 0, 12.5f}, {0, 0, 12.5f}), (Vec3{0, 0, 12.5f}));
    // A goal by a monster (a banknote it stands on) is walked up to.
    EXPECT_EQ(route.Next(blocks, {9, 0, 16}, {6, 0, 13}, pack), (Vec3{6, 0, 13}));
    // Hemmed in against the wall by one: it walks off along the wall, not into either.
    const std::vector<Area> one{{{4.5f, 11.9f}, {5.5f, 12.9f}}};
    const Vec3 pinned{5.0f, 0, 11.42f};
    const Vec3 next = route.Next(blocks, pinned, {0, 0, 0}, one);
    EXPECT_GT(app::GroundDistance(pinned, next), 0.3f);
    std::vector<RouteBlock> withOne = blocks;
    withOne.push_back({one.front(), true});
    EXPECT_TRUE(Walkable(withOne, pinned, {next}));
    EXPECT_LT(next.x, pinned.x) << "along the wall the nearer way to the gate";
}
