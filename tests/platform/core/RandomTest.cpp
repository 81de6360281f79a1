/*
 * Checks the seeded generator: equal seeds give equal sequences, draws keep to their documented
 * ranges, and rotations are spread evenly. The seeds are fixed, so the statistical checks give the
 * same result on each run.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Random.h"

using platform::Random;

TEST(Random, TheSameSeedReplaysTheSameDraws) {
    Random a(42);
    Random b(42);
    Random c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const std::uint32_t x = a.NextU32();
        EXPECT_EQ(x, b.NextU32());
        // The third generator draws in step with the others, so position i is compared with
        // position i.
        differs = differs || x != c.NextU32();
    }
    EXPECT_TRUE(differs);
}

TEST(Random, DrawsStayInTheirRanges) {
    Random random(7);
    std::set<int> ints;
    // With five possible integers, 2000 draws leave practically no chance of missing one.
    for (int i = 0; i < 2000; ++i) {
        const int n = random.Range(-2, 3);
        EXPECT_GE(n, -2);
        EXPECT_LT(n, 3) << "the upper bound of an integer range is excluded";
        ints.insert(n);
        const float f = random.Range(0.85f, 1.15f);
        EXPECT_GE(f, 0.85f);
        EXPECT_LE(f, 1.15f);
        EXPECT_LE(glm::length(random.InsideUnitSphere()), 1.0f + 1e-6f);
        EXPECT_NEAR(glm::length(random.OnUnitSphere()), 1.0f, 1e-5f);
        const platform::Quat q = random.Rotation();
        EXPECT_NEAR(glm::dot(q, q), 1.0f, 1e-5f);
    }
    EXPECT_EQ(ints.size(), 5u) << "every value of the range comes up";
    EXPECT_EQ(random.Range(4, 4), 4) << "an empty range gives its lower end";
}

TEST(Random, RotationsCoverEveryDirection) {
    Random random(3);
    // A uniform rotation turns forward into every octant about as often.
    int octants[8] = {};
    for (int i = 0; i < 8000; ++i) {
        const platform::Vec3 f = random.Rotation() * platform::VecForward;
        // Each positive axis adds one bit to the index: x > 0, y <= 0, z > 0 gives 1 + 4 = 5.
        ++octants[(f.x > 0 ? 1 : 0) + (f.y > 0 ? 2 : 0) + (f.z > 0 ? 4 : 0)];
    }
    for (const int count : octants) {
        // 8000 draws over 8 octants average 1000. The usual scatter is about 30, so 150 leaves
        // wide room.
        EXPECT_NEAR(count, 1000, 150);
    }
}
