/*
 * Checks the easing functions first by known values, then by properties that hold across whole
 * families: exact end points, mirror symmetry, range and names. The property tests walk the Ease
 * enumeration by index, so they depend on its values running without gaps from 0 to EaseCount - 1.
 * A new curve is picked up by those loops, but the table of known values has to be extended by
 * hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/tween/Ease.h"

using platform::Ease;
using platform::EaseCount;
using platform::EaseFromName;
using platform::EaseName;
using platform::EaseValue;

namespace {

// Casts without a range check; callers keep the index between 0 and EaseCount - 1.
Ease At(int index) {
    return static_cast<Ease>(index);
}

struct Known {
    Ease ease;
    float t;
    float value;
};

}  // namespace

TEST(Ease, KnownValuesOfTheStandardCurves) {
    // Expected values are written out independently of the implementation. InOutQuad at 0.75, for
    // example, is 1 - 2 × 0.25² = 0.875, and InBounce at 0.5 is 1 - 0.765625 = 0.234375, the
    // mirror of OutBounce. The samples avoid the end points, which have a test of their own.
    const Known table[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(0.25f * 3.14159265f)},
        {Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InQuad, 0.25f, 0.0625f},
        {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InOutQuint, 0.25f, 0.5f * 0.03125f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        // 2^-5 × sin((5 - 0.75) × 2π / 3) + 1, and the sine is exactly 1/2 there
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {Ease::OutBack, 0.5f, 1.0f - 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.5f * 0.234375f},
    };
    for (const Known& known : table) {
        EXPECT_NEAR(EaseValue(known.ease, known.t), known.value, 1e-5f)
            << EaseName(known.ease) << " at " << known.t;
    }
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (int i = 0; i < EaseCount; ++i) {
        // Exact comparison is deliberate: a tween has to land on its target value, not merely
        // close to it.
        EXPECT_EQ(EaseValue(At(i), 0.0f), 0.0f) << EaseName(At(i));
        EXPECT_EQ(EaseValue(At(i), 1.0f), 1.0f) << EaseName(At(i));
        // Time outside the tween is clamped.
        EXPECT_EQ(EaseValue(At(i), -0.5f), 0.0f) << EaseName(At(i));
        EXPECT_EQ(EaseValue(At(i), 1.5f), 1.0f) << EaseName(At(i));
        // NaN compares false with every number, so it can slip through a plain range clamp; it has
        // to count as the start of the curve.
        EXPECT_EQ(EaseValue(At(i), std::nanf("")), 0.0f) << EaseName(At(i));
    }
}

// Out is In played backwards, and (apart from Elastic and Back, which widen for InOut) InOut is In
// squeezed into the first half and Out into the second: a wrong sign or exponent in any family
// breaks one of these.
TEST(Ease, FamiliesAreMirrorImagesOfTheirInCurve) {
    // The step of three relies on the enumeration's order: from InSine on, each family lists In,
    // Out and InOut next to each other. Linear comes before them and is left out.
    for (int in = static_cast<int>(Ease::InSine); in < EaseCount; in += 3) {
        const Ease out = At(in + 1);
        const Ease inOut = At(in + 2);
        const std::string name = EaseName(At(in));
        const bool ownInOut = name == "InElastic" || name == "InBack";
        for (float t = 0.05f; t < 1.0f; t += 0.05f) {
            // For a quadratic at 0.25, Out gives 0.4375 and 1 - In(0.75) is 1 - 0.5625, the same.
            EXPECT_NEAR(EaseValue(out, t), 1.0f - EaseValue(At(in), 1.0f - t), 1e-5f)
                << name << " at " << t;
            if (!ownInOut) {
                // Each half runs its curve at double speed and half height. For the quadratic
                // family, t = 0.25 gives 0.5 × In(0.5) = 0.125, and t = 0.75 gives 0.5 + 0.5 ×
                // Out(0.5) = 0.875.
                const float expected = t < 0.5f ? 0.5f * EaseValue(At(in), 2.0f * t)
                                                : 0.5f + 0.5f * EaseValue(out, 2.0f * t - 1.0f);
                EXPECT_NEAR(EaseValue(inOut, t), expected, 1e-5f) << name << " at " << t;
            }
            // Every InOut is point-symmetric about its middle.
            EXPECT_NEAR(EaseValue(inOut, t), 1.0f - EaseValue(inOut, 1.0f - t), 1e-5f)
                << name << " at " << t;
        }
    }
}

TEST(Ease, OvershootingCurvesLeaveTheRangeAndTheOthersStayInside) {
    for (int i = 0; i < EaseCount; ++i) {
        const std::string name = EaseName(At(i));
        const bool overshoots =
            name.find("Elastic") != std::string::npos || name.find("Back") != std::string::npos;
        // Starting from the range's own ends means a curve that stays inside leaves both values
        // unchanged.
        float low = 0.0f;
        float high = 1.0f;
        for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
            low = std::min(low, EaseValue(At(i), t));
            high = std::max(high, EaseValue(At(i), t));
        }
        // The equality tests both directions: Elastic and Back must leave the range, and the
        // others must not. The 1e-3 margin keeps rounding from counting as overshoot.
        EXPECT_EQ(overshoots, low < -1e-3f || high > 1.0f + 1e-3f) << name;
    }
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRefused) {
    for (int i = 0; i < EaseCount; ++i) {
        const auto parsed = EaseFromName(EaseName(At(i)));
        // Stops here on failure, because the next line dereferences the optional.
        ASSERT_TRUE(parsed.has_value()) << EaseName(At(i));
        // This also proves the names distinct, as two curves sharing a name could not both come
        // back as themselves.
        EXPECT_EQ(*parsed, At(i));
    }
    EXPECT_EQ(EaseFromName("InOutCubic"), Ease::InOutCubic);
    EXPECT_EQ(EaseFromName("OutElastic"), Ease::OutElastic);
    // Matching is case-sensitive and takes the whole name, so a valid name with extra letters is
    // refused as well.
    EXPECT_FALSE(EaseFromName("outquad").has_value());
    EXPECT_FALSE(EaseFromName("InOutQuadratic").has_value());
    EXPECT_FALSE(EaseFromName("").has_value());
}
