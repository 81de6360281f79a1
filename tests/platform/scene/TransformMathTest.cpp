/*
 * Checks rotation, vector and interpolation helpers against hand-computed directions, then checks
 * that Transform composes position, rotation and scale from parent to child. The math tests are
 * free functions over values, while the hierarchy test needs the engine fixture to create objects
 * in a scene.
 */
#include <gtest/gtest.h>

#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"
#include "support/EngineFixture.h"

using platform::Euler;
using platform::Quat;
using platform::Vec3;

namespace {
bool Near(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    return glm::distance(a, b) < eps;
}
}  // namespace

TEST(Math, AxesAndTurnsFollowTheLevelsConvention) {
    // Turning +90 about up takes north to east.
    EXPECT_TRUE(Near(Euler(0.0f, 90.0f, 0.0f) * platform::VecForward, platform::VecRight));
    EXPECT_TRUE(Near(platform::LookRotation({1.0f, 0.0f, 0.0f}) * platform::VecForward,
                     platform::VecRight));
    // The expected up is perpendicular to the view direction: (0, -14, 9) dot (0, 9, 14) is -126 +
    // 126 = 0. Normalizing it gives the unit vector that the rotation should produce.
    EXPECT_TRUE(Near(platform::LookRotation({0.0f, -14.0f, 9.0f}) * platform::VecUp,
                     glm::normalize(Vec3{0.0f, 9.0f, 14.0f})))
        << "a camera looking down keeps its up tilted forward";
    // A zero vector has no direction, so the result is exactly the identity and not a rotation
    // full of NaN.
    EXPECT_EQ(platform::LookRotation(platform::VecZero), platform::QuatIdentity);
}

TEST(Math, EulerAnglesRoundTrip) {
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 90, 0}, {45, 180, 270}, {80, 300, 10}};
    for (const Vec3& degrees : cases) {
        const Quat q = Euler(degrees);
        // Rotations are compared, not angle triples, because different triples can describe the
        // same turn and the conversion back may pick another one.
        EXPECT_LT(platform::Angle(Euler(platform::ToEuler(q)), q), 0.01f)
            << degrees.x << " " << degrees.y << " " << degrees.z;
    }
}

TEST(Math, NormalizedAndNearlyEqualUseTheGamesThresholds) {
    // A vector this short counts as having no direction and gives zero; dividing by its length
    // would have given a unit vector.
    EXPECT_EQ(platform::Normalized(Vec3{1e-6f, 0.0f, 0.0f}), platform::VecZero);
    EXPECT_TRUE(Near(platform::Normalized(Vec3{3.0f, 0.0f, 4.0f}), Vec3{0.6f, 0.0f, 0.8f}));
    EXPECT_TRUE(platform::NearlyEqual(Vec3{5e-6f, 0.0f, 0.0f}, platform::VecZero));
    EXPECT_FALSE(platform::NearlyEqual(Vec3{2e-5f, 0.0f, 0.0f}, platform::VecZero));
}

TEST(Math, LerpTakesTheShorterArcAndClamps) {
    const Quat a = Euler(0.0f, 10.0f, 0.0f);
    // A quaternion and its negation describe the same rotation, but blending a and b without
    // matching their signs would go the long way round.
    const Quat b = -Euler(0.0f, 50.0f, 0.0f);  // the same turn, the other sign
    // Halfway from 10 to 50 degrees is 30.
    EXPECT_LT(platform::Angle(platform::Lerp(a, b, 0.5f), Euler(0.0f, 30.0f, 0.0f)), 0.5f);
    // A factor of 7 is held at 1, so the result is b itself and not an overshoot.
    EXPECT_LT(platform::Angle(platform::Lerp(a, b, 7.0f), Euler(0.0f, 50.0f, 0.0f)), 0.01f);
}

class Transforms : public testing_support::EngineTest {};

TEST_F(Transforms, WorldValuesComposeDownTheChain) {
    platform::GameObject& root = scene().CreateObject("root");
    root.transform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    root.transform().SetLocalRotation(Euler(0.0f, 90.0f, 0.0f));
    root.transform().SetLocalScale(Vec3{2.0f});
    platform::GameObject& child = scene().CreateObject("child", &root.transform());
    // The root doubles (0, 1, 1) to (0, 2, 2), its quarter turn makes that (2, 2, 0), and its own
    // position brings the child to (12, 2, 0).
    child.transform().SetLocalPosition({0.0f, 1.0f, 1.0f});
    platform::GameObject& grandchild = scene().CreateObject("grandchild", &child.transform());
    grandchild.transform().SetLocalPosition({0.0f, 0.0f, 1.0f});

    // Forward of the root is east, and it doubles distances.
    EXPECT_TRUE(Near(child.transform().position(), {12.0f, 2.0f, 0.0f}));
    // The child adds no turn or scale, so the grandchild's one unit forward is again two units
    // east: 12 + 2 = 14.
    EXPECT_TRUE(Near(grandchild.transform().position(), {14.0f, 2.0f, 0.0f}));
    EXPECT_TRUE(Near(grandchild.transform().forward(), platform::VecRight));
    EXPECT_TRUE(Near(grandchild.transform().lossyScale(), Vec3{2.0f}));
    // Moving the root moves every descendant.
    root.transform().SetPosition({0.0f, 0.0f, 0.0f});
    // The root moved 10 back along x, and 14 - 10 = 4.
    EXPECT_TRUE(Near(grandchild.transform().position(), {4.0f, 2.0f, 0.0f}));
    // Setting a world value on a child goes back through the chain.
    grandchild.transform().SetPosition({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Near(grandchild.transform().position(), {0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Near(child.transform().InverseTransformPoint({0.0f, 0.0f, 0.0f}),
                     grandchild.transform().localPosition()));
    // The path is relative to the root and does not include the root's own name.
    EXPECT_EQ(root.transform().Find("child/grandchild"), &grandchild.transform());
}
