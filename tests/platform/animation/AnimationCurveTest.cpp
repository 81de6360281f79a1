/*
 * Checks curve evaluation against values worked out by hand, then the upkeep of the key list.
 * Named builds a curve from a label, so a row of the sample table can be a plain string that also
 * appears in the failure message. Each row is evaluated on a freshly built curve.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/animation/AnimationCurve.h"

using platform::AnimationCurve;
using platform::Keyframe;

namespace {

// Serves as a tangent that makes a step, and as a key value that AddKey has to refuse.
constexpr float Inf = std::numeric_limits<float>::infinity();

struct Sample {
    const char* curve;
    float time;
    float expected;
};

// A name that matches no branch, such as "empty", gives a curve without keys.
AnimationCurve Named(const std::string& name) {
    if (name == "linear 1..5") {
        return AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 5.0f);
    }
    if (name == "flat tangents") {
        // A key lists time, value, incoming tangent and outgoing tangent.
        return AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    }
    if (name == "bump") {  // 0 at both ends, leaving up at slope 2 and arriving down at slope -2
        return AnimationCurve({{0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 0.0f, -2.0f, 0.0f}});
    }
    if (name == "three keys") {  // linear 0..10 over 0..2, then back to 0 at 4
        return AnimationCurve(
            {{0.0f, 0.0f, 5.0f, 5.0f}, {4.0f, 0.0f, -5.0f, -5.0f}, {2.0f, 10.0f, 5.0f, -5.0f}});
    }
    if (name == "step") {
        // The infinite outgoing tangent holds the first value up to the next key: still 1 at 0.99,
        // then 3 at 1.
        return AnimationCurve({{0.0f, 1.0f, 0.0f, Inf}, {1.0f, 3.0f, 0.0f, 0.0f}});
    }
    if (name == "one key") {
        return AnimationCurve({{2.0f, 7.0f, 3.0f, 3.0f}});
    }
    if (name == "constant") {
        return AnimationCurve::Constant(0.0f, 1.0f, 4.0f);
    }
    if (name == "ease") {
        return AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 1.0f);
    }
    return AnimationCurve();
}

TEST(AnimationCurve, EvaluatesHermiteSegmentsAndClampsOutsideTheKeys) {
    // For "flat tangents" at 0.25, 3 * 0.0625 - 2 * 0.015625 = 0.15625. "ease" spans two seconds,
    // so its 0.5 is the same quarter and gives the same value. For "bump" at 0.25 the tangents add
    // 2 * 0.140625 and -2 * -0.046875, together 0.375. A time that is not a number yields the
    // first key's value.
    const std::vector<Sample> samples = {
        {"linear 1..5", -1.0f, 1.0f},
        {"linear 1..5", 0.0f, 1.0f},
        {"linear 1..5", 0.25f, 2.0f},
        {"linear 1..5", 0.475f, 2.9f},
        {"linear 1..5", 1.0f, 5.0f},
        {"linear 1..5", 3.0f, 5.0f},
        {"flat tangents", 0.25f, 0.15625f},  // 3s² - 2s³
        {"flat tangents", 0.5f, 0.5f},
        {"bump", 0.5f, 0.5f},  // the tangents alone lift the middle
        {"bump", 0.25f, 0.375f},
        {"three keys", 1.0f, 5.0f},  // keys given out of order are sorted
        {"three keys", 2.0f, 10.0f},
        {"three keys", 3.0f, 5.0f},
        {"three keys", 5.0f, 0.0f},
        {"step", 0.99f, 1.0f},
        {"step", 1.0f, 3.0f},
        {"one key", -10.0f, 7.0f},
        {"one key", 10.0f, 7.0f},
        {"constant", 0.5f, 4.0f},
        {"ease", 1.0f, 0.5f},
        {"ease", 0.5f, 0.15625f},
        {"empty", 1.0f, 0.0f},
        {"linear 1..5", std::nanf(""), 1.0f},
    };
    for (const Sample& sample : samples) {
        EXPECT_NEAR(Named(sample.curve).Evaluate(sample.time), sample.expected, 1e-5f)
            << sample.curve << " at " << sample.time;
    }
}

TEST(AnimationCurve, KeysStayOrderedAndUniqueInTime) {
    AnimationCurve curve;
    // The result is the index at which the key landed. The key at 0 goes before the one at 1 and
    // gets 0, and the key at 0.5 lands between them and gets 1. A refused key gives -1.
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 0);
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(0.5f, 5.0f), 1);
    EXPECT_EQ(curve.AddKey(0.5f, 6.0f), -1) << "a second key at the same time";
    EXPECT_EQ(curve.AddKey(std::nanf(""), 1.0f), -1);
    EXPECT_EQ(curve.AddKey(2.0f, Inf), -1);
    ASSERT_EQ(curve.length(), 3u);
    // The refused duplicate has not overwritten the value: still 5, not 6.
    EXPECT_EQ(curve[1].value, 5.0f);

    EXPECT_TRUE(curve.RemoveKey(2));
    // Two keys are left after the first removal, so index 2 is now out of range.
    EXPECT_FALSE(curve.RemoveKey(2));
    EXPECT_FALSE(curve.RemoveKey(-1));
    EXPECT_EQ(curve.Evaluate(3.0f), 5.0f) << "clamped to the new last key";
    curve.Clear();
    EXPECT_EQ(curve.Evaluate(0.5f), 0.0f);
}

}  // namespace
