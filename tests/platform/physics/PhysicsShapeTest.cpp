/*
 * Pins down overlap depth, ray casts against shapes and the broad phase grid with small set-ups
 * whose answers can be worked out by hand, without an engine or a scene. The shape tests are
 * tables: a loop feeds each row to Penetrate and Overlap, or to RaycastShape, and compares within
 * a small tolerance. The grid tests file boxes under integer ids, change them and compare the ids
 * that queries return, mostly sorted first, so the order found does not matter but a repeated id
 * still fails. One test measures the grid against a plain search, and another follows watches,
 * which report changes since they were last armed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/physics/BroadPhase.h"
#include "platform/physics/CollisionShape.h"

using platform::Aabb;
using platform::BroadPhase;
using platform::CollisionShape;
using platform::Euler;
using platform::Penetration;
using platform::QuatIdentity;
using platform::Vec3;

namespace {

CollisionShape Ball(const Vec3& c, float r) {
    return CollisionShape::Sphere(c, r);
}
// Takes half extents, so Vec3(1) is a box 2 units wide. The rotation comes last here, unlike in
// CollisionShape::Box, so that upright boxes can leave it out.
CollisionShape Cube(const Vec3& c, const Vec3& half, const platform::Quat& q = QuatIdentity) {
    return CollisionShape::Box(c, q, half);
}
// The top face lies at y = -0.5 + 0.5 = 0, so the lowest y of a shape above it is its clearance
// or, when negative, its depth.
const CollisionShape Floor = Cube({0.0f, -0.5f, 0.0f}, {10.0f, 0.5f, 10.0f});

// Works on a copy, so the caller's list keeps its order.
std::vector<int> Sorted(std::vector<int> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace

TEST(PhysicsShapes, PenetrationPushesTheFirstShapeOutAlongTheLeastDepth) {
    const float diag = std::sqrt(0.5f);
    struct Case {
        const char* name;
        CollisionShape first;
        CollisionShape second;
        // Where this is false, normal and depth are not read, so those rows leave them empty.
        bool overlap;
        Vec3 normal;
        float depth;
    };
    // The ball on an edge is nearest to (1, 1, 0): the offset (0.2, 0.2, 0) is sqrt(0.08) = 0.283
    // long, which leaves 0.5 - 0.283 = 0.217 of depth along the diagonal. A centre inside the box
    // has to travel to the nearest face and one radius more: 0.1 + 0.2 = 0.3. The sunk capsule
    // ends at 0.3 - 0.4 = -0.1. The box on its edge reaches 0.707 below a centre that is 0.65 up,
    // so it sinks 0.057. Balls 2 apart whose radii add up to 2 merely touch, which is not an
    // overlap.
    const Case cases[] = {
        {"balls", Ball({0, 0, 0}, 1), Ball({1.5f, 0, 0}, 1), true, {-1, 0, 0}, 0.5f},
        {"balls touching", Ball({0, 0, 0}, 1), Ball({2, 0, 0}, 1), false, {}, 0},
        {"ball on a face",
         Ball({0, 1.3f, 0}, 0.5f),
         Cube({0, 0, 0}, Vec3(1)),
         true,
         {0, 1, 0},
         0.2f},
        {"ball on an edge",
         Ball({1.2f, 1.2f, 0}, 0.5f),
         Cube({0, 0, 0}, Vec3(1)),
         true,
         {diag, diag, 0},
         0.5f - std::sqrt(0.08f)},
        {"ball centre inside",
         Ball({0.9f, 0, 0}, 0.2f),
         Cube({0, 0, 0}, Vec3(1)),
         true,
         {1, 0, 0},
         0.3f},
        {"box under a ball",
         Cube({0, 0, 0}, Vec3(1)),
         Ball({0, 1.3f, 0}, 0.5f),
         true,
         {0, -1, 0},
         0.2f},
        {"standing capsule clear",
         CollisionShape::Capsule({0, 0.5f, 0}, {0, 2.5f, 0}, 0.4f),
         Floor,
         false,
         {},
         0},
        {"standing capsule sunk",
         CollisionShape::Capsule({0, 0.3f, 0}, {0, 2.3f, 0}, 0.4f),
         Floor,
         true,
         {0, 1, 0},
         0.1f},
        {"lying capsule on a box corner",
         CollisionShape::Capsule({-2, 1.2f, 0}, {2, 1.2f, 0}, 0.25f),
         Cube({1.5f, 0, 0}, Vec3(1)),
         true,
         {0, 1, 0},
         0.05f},
        {"crossed capsules",
         CollisionShape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.3f),
         CollisionShape::Capsule({0, 0.5f, -1}, {0, 0.5f, 1}, 0.3f),
         true,
         {0, -1, 0},
         0.1f},
        {"turned box above the floor",
         Cube({0, 0.9f, 0}, Vec3(0.5f), Euler(0, 45, 0)),
         Floor,
         false,
         {},
         0},
        {"box on its edge sinks into the floor",
         Cube({0, 0.65f, 0}, Vec3(0.5f), Euler(0, 0, 45)),
         Floor,
         true,
         {0, 1, 0},
         std::sqrt(0.5f) - 0.65f},
        {"boxes side by side",
         Cube({0.9f, 0, 0}, Vec3(0.5f)),
         Cube({0, 0, 0}, Vec3(0.5f)),
         true,
         {1, 0, 0},
         0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Penetration pen;
        ASSERT_EQ(platform::Penetrate(c.first, c.second, pen), c.overlap);
        // The arguments are swapped: whether two shapes overlap must not depend on their order,
        // while the normal does flip, as the two rows with a ball above a box show.
        ASSERT_EQ(platform::Overlap(c.second, c.first), c.overlap);
        if (c.overlap) {
            // The length of the difference catches a wrong axis, a wrong sign and a normal that is
            // not of unit length in one check.
            EXPECT_LT(glm::length(pen.normal - c.normal), 1e-3f);
            EXPECT_NEAR(pen.depth, c.depth, 1e-3f);
        }
    }
}

TEST(PhysicsShapes, RaysEnterCapsulesThroughTheSideOrTheCapsAndBoxesThroughAFace) {
    // The two points are the centres of the caps, so the capsule reaches from y = -1.5 to 1.5.
    const CollisionShape capsule = CollisionShape::Capsule({0, -1, 5}, {0, 1, 5}, 0.5f);
    const CollisionShape box = Cube({0, 0, 5}, {0.5f, 0.5f, 0.5f}, Euler(0, 0, 30));
    struct Case {
        const char* name;
        const CollisionShape* shape;
        Vec3 origin;
        Vec3 direction;
        float maxDistance;
        bool hit;
        float distance;
        Vec3 normal;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // At y = 1.3 the ray passes 0.3 above the cap's centre, so it enters sqrt(0.25 - 0.09) = 0.4
    // before z = 5, at 4.6, with the normal (0, 0.3, -0.4) / 0.5. Turning the box about z leaves
    // its front at z = 4.5, but from above the tilted face is met 0.5 / cos(30) = 0.577 over the
    // centre, after 4.423 units. A ray that starts inside the capsule hits nothing.
    const Case cases[] = {
        {"side", &capsule, {0, 0, 0}, {0, 0, 1}, inf, true, 4.5f, {0, 0, -1}},
        {"upper cap", &capsule, {0, 1.3f, 0}, {0, 0, 1}, inf, true, 4.6f, {0, 0.6f, -0.8f}},
        {"over the top", &capsule, {0, 2, 0}, {0, 0, 1}, inf, false, 0, {}},
        {"down the axis", &capsule, {0, 9, 5}, {0, -1, 0}, inf, true, 7.5f, {0, 1, 0}},
        {"too short", &capsule, {0, 0, 0}, {0, 0, 1}, 4.4f, false, 0, {}},
        {"from inside", &capsule, {0, 0, 5}, {0, 0, 1}, inf, false, 0, {}},
        {"turned box", &box, {0, 0, 0}, {0, 0, 1}, inf, true, 4.5f, {0, 0, -1}},
        {"turned box from above",
         &box,
         {0, 5, 5},
         {0, -1, 0},
         inf,
         true,
         5.0f - 0.5f / std::cos(30.0f * platform::Deg2Rad),
         {-0.5f, std::sqrt(0.75f), 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No row with a hit expects these start values, so a hit that leaves its outputs unset
        // fails below.
        float distance = -1.0f;
        Vec3 normal(0.0f);
        ASSERT_EQ(platform::RaycastShape(*c.shape, c.origin, c.direction, c.maxDistance, distance,
                                         normal),
                  c.hit);
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-4f);
            EXPECT_LT(glm::length(normal - c.normal), 1e-3f);
        }
    }
}

TEST(PhysicsBroadPhase, FindsEntriesWhereTheyAreNowAndOnlyThere) {
    BroadPhase grid(4.0f);
    grid.Insert(0, {{0, 0, 0}, {1, 1, 1}});
    grid.Insert(1, {{-3, 0, -3}, {9, 1, 9}});            // spans many cells, found once
    grid.Insert(2, {{-500, -1, -500}, {500, 1, 500}});   // the floor: too wide for cells
    grid.Insert(3, {{1000, 0, 1000}, {1001, 1, 1001}});  // far away: the grid grows
    const auto query = [&](const Aabb& box) {
        std::vector<int> out;
        grid.Query(box, out);
        return Sorted(out);
    };
    EXPECT_EQ(query({{0.5f, 0.5f, 0.5f}, {0.6f, 0.6f, 0.6f}}), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(query({{-10, -10, -10}, {10, 10, 10}}), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(query({{999, 0, 999}, {1002, 2, 1002}}), (std::vector<int>{3}));
    EXPECT_EQ(query({{20, 2, 20}, {21, 3, 21}}), (std::vector<int>{}));  // above the floor

    grid.Update(0, {{40, 0, 40}, {41, 1, 41}});
    // The entry must be gone from its old place; the next query finds it at the new one.
    EXPECT_EQ(query({{0.5f, 0.5f, 0.5f}, {0.6f, 0.6f, 0.6f}}), (std::vector<int>{1, 2}));
    EXPECT_EQ(query({{40.5f, 0.5f, 40.5f}, {40.6f, 0.6f, 40.6f}}), (std::vector<int>{0, 2}));
    grid.Remove(1);
    // Removing an id that is already out changes nothing: the count below stays at 3, for entries
    // 0, 2 and 3.
    grid.Remove(1);
    EXPECT_EQ(grid.Count(), 3u);
    EXPECT_EQ(query({{0.5f, 0.5f, 0.5f}, {0.6f, 0.6f, 0.6f}}), (std::vector<int>{2}));

    // A far, non-finite or huge box neither breaks the grid nor hides the others.
    grid.Insert(4, {{1e9f, 0, 1e9f}, {1e9f + 1, 1, 1e9f + 1}});
    // Its z runs from 0 to 1, so the query at z = 40.5 has to leave it out, however far it reaches
    // in x.
    grid.Insert(5, {{0, 0, 0}, {std::numeric_limits<float>::infinity(), 1, 1}});
    EXPECT_EQ(query({{40.5f, 0.5f, 40.5f}, {40.6f, 0.6f, 40.6f}}), (std::vector<int>{0, 2}));
    // Floats near 1e9 are 64 apart, so 1e9f + 1 rounds back to 1e9f and entry 4 has no width in x
    // or z. It must be found all the same.
    EXPECT_EQ(query({{-1e30f, -1, -1e30f}, {1e30f, 2, 1e30f}}), (std::vector<int>{0, 2, 3, 4, 5}));
}

// Many entries moving, leaving and coming back among each other in shared cells: what a query
// finds is always what a plain search over the boxes finds.
TEST(PhysicsBroadPhase, CrowdedCellsStayRightThroughMovesAndRemovals) {
    BroadPhase grid(4.0f);
    // The fixed seed repeats the same run, so the round named in a failure can be reached again.
    platform::Random random(3);
    std::vector<Aabb> boxes(60);
    std::vector<bool> in(60, false);
    const auto someBox = [&] {
        // Braces evaluate their elements from left to right, so x is drawn before z with any
        // compiler. The boxes share the heights 0 to 1, which leaves x and z to decide what
        // overlaps.
        const Vec3 at{random.Range(-10.0f, 10.0f), 0.0f, random.Range(-10.0f, 10.0f)};
        return Aabb{at, at + Vec3{random.Range(0.1f, 6.0f), 1.0f, random.Range(0.1f, 6.0f)}};
    };
    for (int round = 0; round < 2000; ++round) {
        // The id is an index into 60 elements, so this relies on Range leaving out its upper
        // bound.
        const int id = random.Range(0, 60);
        const int what = random.Range(0, 3);
        // A removal drawn for an entry that is not in goes to the other branch. Update then has to
        // file an id the grid does not hold, since this test does not call Insert.
        if (what == 0 && in[static_cast<std::size_t>(id)]) {
            grid.Remove(id);
            in[static_cast<std::size_t>(id)] = false;
        } else {
            boxes[static_cast<std::size_t>(id)] = someBox();
            grid.Update(id, boxes[static_cast<std::size_t>(id)]);
            in[static_cast<std::size_t>(id)] = true;
        }
        const Aabb area = someBox();
        std::vector<int> found;
        grid.Query(area, found);
        // Filled in rising order of id, so it compares directly with the sorted result.
        std::vector<int> expected;
        for (int i = 0; i < 60; ++i) {
            if (in[static_cast<std::size_t>(i)] &&
                boxes[static_cast<std::size_t>(i)].Overlaps(area)) {
                expected.push_back(i);
            }
        }
        ASSERT_EQ(Sorted(found), expected) << "round " << round;
    }
}

TEST(PhysicsBroadPhase, AWatchIsTouchedByChangesInItsCellsOnly) {
    struct Case {
        const char* what;
        // Receives the grid as an argument because each row runs on a fresh one.
        std::function<void(BroadPhase&)> change;
        bool touches;
    };
    const Aabb near{{1, 0, 1}, {2, 1, 2}};
    const Aabb far{{30, 0, 30}, {31, 1, 31}};
    // Cells count both before and after a change: the near entry touches the watch by leaving, the
    // far one by arriving. Moving inside the same cell and a bare Touch count too. The floor
    // covers the watched area in both its sizes.
    const Case cases[] = {
        {"nothing", [](BroadPhase&) {}, false},
        {"an entry filed nearby", [&](BroadPhase& g) { g.Insert(5, near); }, true},
        {"an entry filed far away", [&](BroadPhase& g) { g.Insert(5, far); }, false},
        {"the near entry moved within its cell",
         [](BroadPhase& g) {
             g.Update(1, {{1.5f, 0, 1.5f}, {2.5f, 1, 2.5f}});
         },
         true},
        {"the near entry moved away", [&](BroadPhase& g) { g.Update(1, far); }, true},
        {"the near entry removed", [](BroadPhase& g) { g.Remove(1); }, true},
        {"the near entry touched as it is", [](BroadPhase& g) { g.Touch(1); }, true},
        {"the far entry moved far",
         [](BroadPhase& g) {
             g.Update(2, {{40, 0, 40}, {41, 1, 41}});
         },
         false},
        {"the far entry moved close", [&](BroadPhase& g) { g.Update(2, near); }, true},
        {"the floor changed",
         [](BroadPhase& g) {
             g.Update(3, {{-600, -1, -600}, {600, 0, 600}});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BroadPhase grid(4.0f);
        grid.Insert(1, near);
        grid.Insert(2, far);
        grid.Insert(3, {{-500, -1, -500}, {500, 0, 500}});
        // Added after the entries, so what is already filed there does not count as a change.
        const int watch = grid.AddWatch({{0.5f, 0, 0.5f}, {2.5f, 1, 2.5f}});
        EXPECT_FALSE(grid.Touched(watch));
        c.change(grid);
        EXPECT_EQ(grid.Touched(watch), c.touches);
        grid.Rearm(watch);
        EXPECT_FALSE(grid.Touched(watch));
        // The grid growing far out re-files the watch: it still hears its cells.
        grid.Insert(9, {{900, 0, 900}, {901, 1, 901}});
        // Clears whatever the growth may have marked, so the last check depends on entry 10 alone.
        grid.Rearm(watch);
        grid.Insert(10, near);
        EXPECT_TRUE(grid.Touched(watch));
        grid.RemoveWatch(watch);
        grid.RemoveWatch(watch);
    }
}

TEST(PhysicsBroadPhase, RaysFindWhatLiesAlongThemWithinTheirLength) {
    BroadPhase grid(4.0f);
    grid.Insert(0, {{10, 0, -0.5f}, {11, 1, 0.5f}});
    grid.Insert(1, {{30, 0, -0.5f}, {31, 1, 0.5f}});
    grid.Insert(2, {{20, 0, 5}, {21, 1, 6}});     // beside the ray
    grid.Insert(3, {{-20, 0, -1}, {-19, 1, 1}});  // behind it
    const auto ray = [&](float length, float margin) {
        std::vector<int> out;
        grid.QueryRay({0, 0.5f, 0}, {1, 0, 0}, length, margin, out);
        return Sorted(out);
    };
    EXPECT_EQ(ray(std::numeric_limits<float>::infinity(), 0.0f), (std::vector<int>{0, 1}));
    EXPECT_EQ(ray(20.0f, 0.0f), (std::vector<int>{0}));
    // Entry 2 begins at z = 5, exactly on the margin, and still counts. Entry 1 begins at x = 30,
    // beyond even 24 + 5 = 29.
    EXPECT_EQ(ray(24.0f, 5.0f), (std::vector<int>{0, 2}));
    // Straight down, from above the grid.
    std::vector<int> down;
    // The direction has no x or z part, so the search must cope with a ray that makes no headway
    // sideways.
    grid.QueryRay({10.5f, 50, 0}, {0, -1, 0}, 100.0f, 0.0f, down);
    EXPECT_EQ(down, (std::vector<int>{0}));
}
