/*
 * Shakes a transform's position, rotation or scale and measures how far each frame strays from the
 * rest pose. The tests cover strength limits, fading, the number of swings, and the return to
 * rest, also after shakes that were cut short. Each one steps the engine frame by frame and reads
 * the transform directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Math.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

#include "TweenFixture.h"

using platform::Euler;
using platform::Quat;
using platform::Transform;
using platform::Vec3;
using tween_test::Same;
using tween_test::TweenTest;

// ---------------------------------------------------------------------------------------------
// shakes

TEST_F(TweenTest, ShakeStaysWithinItsStrengthFadesAndEndsExactlyAtRest) {
    enum class Kind { Position, Rotation, Scale };
    for (const Kind kind : {Kind::Position, Kind::Rotation, Kind::Scale}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Transform& wall = Make("wall", Vec3{2.0f, 0.0f, -3.0f});
        // A turned and scaled rest pose exposes a shake that returns to identity values instead of
        // to where it began.
        wall.SetLocalRotation(Euler(0.0f, 30.0f, 0.0f));
        wall.SetLocalScale(Vec3{1.5f});
        const Vec3 restPosition = wall.localPosition();
        const Quat restRotation = wall.localRotation();
        const Vec3 restScale = wall.localScale();
        // The axes differ so that a mix-up between them would push some fraction above 1.
        const Vec3 strength{0.1f, 0.2f, 0.3f};
        switch (kind) {
            case Kind::Position:
                tweens().ShakePosition(wall, 1.0f, strength, 10, 90.0f, true);
                break;
            case Kind::Rotation:
                // Rotation strength is in degrees, here 10, 20 and 30, since fractions of a degree
                // would be hard to measure.
                tweens().ShakeRotation(wall, 1.0f, strength * 100.0f, 10, 90.0f, true);
                break;
            case Kind::Scale:
                tweens().ShakeScale(wall, 1.0f, strength, 10, 90.0f, true);
                break;
        }
        // Offsets as fractions of the strength on each axis.
        const auto offset = [&] {
            switch (kind) {
                case Kind::Position:
                    return (wall.localPosition() - restPosition) / strength;
                case Kind::Rotation: {
                    // Removing the rest rotation first leaves only the turn that the shake added.
                    const Vec3 e =
                        platform::ToEuler(glm::inverse(restRotation) * wall.localRotation());
                    // Brings each angle to its signed distance from zero, so 350 degrees counts as
                    // -10 and not as a huge offset.
                    return Vec3{platform::DeltaAngle(0.0f, e.x), platform::DeltaAngle(0.0f, e.y),
                                platform::DeltaAngle(0.0f, e.z)} /
                           (strength * 100.0f);
                }
                // Scale is handled by the return after the switch, which gives the lambda a result
                // on every path.
                case Kind::Scale:
                    break;
            }
            return (wall.localScale() - restScale) / strength;
        };
        // The offsets sit at fading fractions 1, 0.9, ... 0.1 of the strength, 1/11 s apart.
        float early = 0.0f;
        float late = 0.0f;
        // 1/128 is exact in binary, so 128 steps add up to exactly the shake's 1 s with no
        // rounding left over.
        for (int i = 1; i <= 128; ++i) {
            Step(1, 1.0f / 128.0f);
            const Vec3 o = offset();
            EXPECT_LE(std::max({std::abs(o.x), std::abs(o.y), std::abs(o.z)}), 1.0f + 1e-3f)
                << "frame " << i;
            const float time = static_cast<float>(i) / 128.0f;
            // The first three offsets, at 1/11, 2/11 and 3/11 s, fall in this window, so the
            // strongest swing is seen.
            if (time <= 0.3f) {
                early = std::max(early, glm::length(o));
            } else if (time > 0.7f) {
                late = std::max(late, glm::length(o));
            }
        }
        EXPECT_GT(early, 0.8f);
        // The seventh offset has fraction 0.4 and lies at 7/11 = 0.64 s, so after 0.7 s the shake
        // is already below that; 0.45 leaves a small margin.
        EXPECT_LT(late, 0.45f);
        EXPECT_TRUE(Same(wall.localPosition(), restPosition));
        EXPECT_TRUE(Same(wall.localScale(), restScale));
        // The rotation is compared by angle within a tolerance, unlike position and scale, which
        // must match exactly.
        EXPECT_LT(platform::Angle(wall.localRotation(), restRotation), 1e-3f);
        EXPECT_EQ(tweens().Count(), 0u);
    }
}

TEST_F(TweenTest, VibratoSetsTheNumberOfShakes) {
    struct Case {
        int vibrato;
        float duration;
        // A run of n swings changes side n - 1 times: 10 per second for 1 s gives 9, and 6 per
        // second for 0.5 s gives 3 swings and 2 reversals. The shortest case would hold a single
        // swing, yet one reversal is expected, so the shake still goes to both sides.
        int reversals;
    };
    // With no randomness each shake goes straight back the other way.
    for (const Case c : {Case{10, 1.0f, 9}, Case{6, 0.5f, 2}, Case{10, 0.1f, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.vibrato << " per second for " << c.duration);
        Transform& icon = Make("icon");
        // Zero randomness keeps the motion on one line, and without fading the later swings stay
        // large enough to count.
        tweens().ShakePosition(icon, c.duration, 1.0f, c.vibrato, 0.0f, false);
        Vec3 axis{0.0f};
        float previous = 0.0f;
        int reversals = 0;
        // Rounding, not truncating, keeps a product just below a whole number from losing a frame.
        const int frames = static_cast<int>(std::lround(c.duration * 1000.0f));
        for (int i = 0; i < frames; ++i) {
            Step(1, 0.001f);
            const Vec3 p = icon.localPosition();
            // The first clear displacement fixes the axis, and later positions are measured along
            // it with a sign.
            if (axis == Vec3{0.0f} && glm::length(p) > 1e-3f) {
                axis = glm::normalize(p);
            }
            const float along = glm::dot(p, axis);
            // Positions close to rest are skipped, so passing through the middle neither counts as
            // a side nor clears the last one seen.
            if (std::abs(along) > 1e-3f) {
                // A previous value of 0 means that no side has been seen yet, so the first swing
                // is not a reversal.
                reversals += previous != 0.0f && (along > 0.0f) != (previous > 0.0f) ? 1 : 0;
                previous = along;
            }
        }
        EXPECT_EQ(reversals, c.reversals);
        // Even without fading, the last position is exactly the rest position.
        EXPECT_TRUE(Same(icon.localPosition(), Vec3{0.0f}));
    }
}

TEST_F(TweenTest, ShakesRestartedFromTheRestPoseNeverDrift) {
    Transform& wall = Make("wall", Vec3{4.0f, 0.0f, 1.0f});
    wall.SetLocalRotation(Euler(0.0f, 90.0f, 0.0f));
    const Vec3 restPosition = wall.localPosition();
    const Quat restRotation = wall.localRotation();
    // A wall struck again and again, often in the middle of its shake.
    for (int strike = 0; strike < 40; ++strike) {
        // The order matters: the old shakes must stop before the pose is reset, or they would go
        // on moving the wall, and the reset must come before the new shakes, which return to the
        // pose they start from.
        tweens().Kill(wall);
        wall.SetLocalPosition(restPosition);
        wall.SetLocalRotation(restRotation);
        tweens().ShakePosition(wall, 0.2f, 0.1f, 10, 90.0f, true);
        tweens().ShakeRotation(wall, 0.2f, 0.2f, 10, 90.0f, true);
        // Runs 1 to 7 frames between strikes, so the shakes are interrupted at varying points.
        Step(1 + strike % 7);
    }
    // Lets the last pair of shakes run out, which the empty tween count then confirms.
    Step(20);
    EXPECT_EQ(tweens().Count(), 0u);
    EXPECT_TRUE(Same(wall.localPosition(), restPosition));
    EXPECT_LT(platform::Angle(wall.localRotation(), restRotation), 1e-3f);
}
