/*
 * Plays tweens over frames of fixed length and checks what they leave behind: exact end values,
 * easing, delays, loops, unscaled time, rotation paths, jumps and the answer to bad settings. The
 * tests make transforms through the fixture, start tweens with chained setters, then call Step
 * with a frame count and seconds per frame and compare with numbers worked out by hand. Linear
 * ease is set where a value half way must be in proportion to time, since the default is another
 * curve. A tween is freed in the step that finishes it, so a Handle, not a reference, is what may
 * be asked afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

#include "TweenFixture.h"

using platform::Ease;
using platform::Euler;
using platform::Handle;
using platform::LoopType;
using platform::Quat;
using platform::Transform;
using platform::Tween;
using platform::Tweens;
using platform::Vec3;
using tween_test::Same;
using tween_test::TweenTest;

// ---------------------------------------------------------------------------------------------
// end values and frame semantics

TEST_F(TweenTest, EveryKindReachesItsExactEndValueInTheStepThatEndsIt) {
    // One kind of tween: `make` starts it and `ended` compares the outcome, so a single loop can
    // put every kind through the same timing checks.
    struct Case {
        const char* name;
        std::function<Tween&(Tweens&, Transform&)> make;
        std::function<::testing::AssertionResult(const Transform&)> ended;
    };
    // Value and the two To cases animate these variables instead of the transform. The lambdas
    // hold them by reference, and the cases run one after another, so they can share them.
    float value = 0.0f;
    Vec3 vector{0.0f};
    const Vec3 end{3.25f, -1.5f, 7.125f};
    // Two angles go past a full turn: -725 is two turns and 5 degrees back, 400 is one turn and 40
    // degrees on. The end must be the orientation of these angles however far the way there is.
    const Vec3 euler{30.0f, -725.0f, 400.0f};
    const Quat turn = Euler(10.0f, 200.0f, -30.0f);
    // Sets the expected rotation directly on a second transform and reads it back from there. Both
    // sides then pass through the same setter and parent, so rounding inside them does not look
    // like a wrong end value.
    const auto reference = [&](const std::function<void(Transform&)>& set, Transform* parent) {
        Transform& r = Make("reference", Vec3{0.0f}, parent);
        set(r);
        return &r;
    };
    const Case cases[] = {
        {"Move", [&](Tweens& t, Transform& x) -> Tween& { return t.Move(x, end, 0.25f); },
         [&](const Transform& x) { return Same(x.position(), end); }},
        {"LocalMove",
         [&](Tweens& t, Transform& x) -> Tween& {
             // An elastic curve swings past its target on the way, so the exact end cannot come
             // from the way there being monotonic.
             return t.LocalMove(x, end, 0.25f).SetEase(Ease::OutElastic);
         },
         [&](const Transform& x) { return Same(x.localPosition(), end); }},
        {"MoveY", [&](Tweens& t, Transform& x) -> Tween& { return t.MoveY(x, -2.75f, 0.25f); },
         [&](const Transform& x) {
             // The transform starts at (1, 0.5, 3), so x and z must still hold their starting
             // values.
             return Same(x.position(), Vec3{1.0f, -2.75f, 3.0f});
         }},
        {"Jump", [&](Tweens& t, Transform& x) -> Tween& { return t.Jump(x, end, 5.0f, 3, 0.25f); },
         [&](const Transform& x) { return Same(x.position(), end); }},
        {"Scale",
         [&](Tweens& t, Transform& x) -> Tween& {
             return t.Scale(x, end, 0.25f).SetEase(Ease::InOutBack);
         },
         [&](const Transform& x) { return Same(x.localScale(), end); }},
        {"ScaleUniform", [&](Tweens& t, Transform& x) -> Tween& { return t.Scale(x, 0.0f, 0.25f); },
         [&](const Transform& x) { return Same(x.localScale(), Vec3{0.0f}); }},
        {"Rotate",
         [&](Tweens& t, Transform& x) -> Tween& {
             // Selects the ease by its name, the other form SetEase accepts.
             return t.Rotate(x, euler, 0.25f).SetEase("InOutQuad");
         },
         [&](const Transform& x) {
             const Transform* r =
                 reference([&](Transform& y) { y.SetRotation(Euler(euler)); }, nullptr);
             return Same(x.rotation(), r->rotation());
         }},
        {"LocalRotate",
         [&](Tweens& t, Transform& x) -> Tween& { return t.LocalRotate(x, euler, 0.25f); },
         [&](const Transform& x) {
             const Transform* r =
                 reference([&](Transform& y) { y.SetLocalRotation(Euler(euler)); }, x.parent());
             return Same(x.localRotation(), r->localRotation());
         }},
        {"RotateQuaternion",
         [&](Tweens& t, Transform& x) -> Tween& { return t.RotateQuaternion(x, turn, 0.25f); },
         [&](const Transform& x) {
             const Transform* r = reference([&](Transform& y) { y.SetRotation(turn); }, nullptr);
             return Same(x.rotation(), r->rotation());
         }},
        {"Value",
         [&](Tweens& t, Transform&) -> Tween& {
             return t.Value(2.0f, 0.3f, 0.25f, [&](float v) { value = v; })
                 .SetEase(Ease::OutBounce);
         },
         [&](const Transform&) { return Same(Vec3{value}, Vec3{0.3f}); }},
        {"ToFloat",
         [&](Tweens& t, Transform&) -> Tween& {
             // The tween takes its start from the getter, so this makes it run from 9 to 0.7 and
             // not from the 0.3 that the Value case left.
             value = 9.0f;
             return t.To([&] { return value; }, [&](float v) { value = v; }, 0.7f, 0.25f);
         },
         [&](const Transform&) { return Same(Vec3{value}, Vec3{0.7f}); }},
        {"ToVector",
         [&](Tweens& t, Transform&) -> Tween& {
             vector = Vec3{-4.0f};
             return t.To([&] { return vector; }, [&](const Vec3& v) { vector = v; }, end, 0.25f);
         },
         [&](const Transform&) { return Same(vector, end); }},
    };

    // Moved, turned and scaled, so that local and world values differ: a local tween writing world
    // values would miss its end.
    Transform& parent = Make("parent", Vec3{2.0f, 1.0f, 0.0f});
    parent.SetRotation(Euler(0.0f, 90.0f, 0.0f));
    parent.SetLocalScale(Vec3{2.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // True when the name begins with "Local", as in "LocalMove". The name thus decides whether
        // a case gets the parent, which matters when cases are added or renamed.
        const bool local = std::string(c.name).rfind("Local", 0) == 0;
        Transform& x = Make("x", Vec3{1.0f, 0.5f, 3.0f}, local ? &parent : nullptr);
        int completions = 0;
        Tween& tween = c.make(tweens(), x).OnComplete([&] { ++completions; });
        // The reference must not be used once the tween has ended; the handle can still be tested
        // then and turns false.
        const Handle<Tween> handle(tween);

        // 0.25 s at 0.1 s a frame: the third step ends it.
        Step(2, 0.1f);
        // Only 0.2 of the 0.25 seconds have passed.
        EXPECT_EQ(completions, 0);
        EXPECT_TRUE(handle->IsPlaying());
        Step(1, 0.1f);
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(c.ended(x));
        // Finished tweens are freed at the end of the step.
        EXPECT_FALSE(handle);
        EXPECT_EQ(tweens().Count(), 0u);
        // Two more frames show that a finished tween neither completes again nor keeps writing.
        Step(2, 0.1f);
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(c.ended(x));
    }
}

TEST_F(TweenTest, EaseShapesTheWayAndMoveYLeavesTheOtherAxesToOthers) {
    Transform& box = Make("box");
    tweens().Move(box, Vec3{8.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::InQuad);
    Transform& mark = Make("mark");
    tweens().MoveY(mark, 4.0f, 1.0f).SetEase(Ease::Linear);

    Step(1, 0.25f);
    // Plays the part of other code that moves the object during the tween. It hands back the
    // current y, so only x and z change.
    mark.SetPosition(Vec3{5.0f, mark.position().y, -2.0f});
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(box.position().x, 2.0f);  // 8 × 0.5²
    // Half of the way to 4 at linear ease.
    EXPECT_FLOAT_EQ(mark.position().y, 2.0f);
    EXPECT_EQ(mark.position().x, 5.0f);
    EXPECT_EQ(mark.position().z, -2.0f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    Transform& a = Make("a");
    Transform& b = Make("b");
    // One delay ends exactly on a frame boundary, at 0.5 seconds, the other inside the second
    // frame, at 0.3.
    Tween& first = tweens().MoveY(a, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    tweens().MoveY(b, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.3f);

    Step(1, 0.25f);
    EXPECT_FALSE(first.IsStarted());
    EXPECT_EQ(a.position().y, 0.0f);
    // Moved during the delay: the tween starts from here.
    a.SetPosition(Vec3{0.0f, 4.0f, 0.0f});
    Step(1, 0.25f);
    EXPECT_TRUE(first.IsStarted());
    // The two frames are used up by the delay, so the tween has started but not moved.
    EXPECT_FLOAT_EQ(a.position().y, 4.0f);
    // The step that ends a delay plays what is left of it.
    EXPECT_NEAR(b.position().y, 2.0f, 1e-5f);
    Step(1, 0.25f);
    // A quarter of the remaining way from 4 to 10: 4 + 6 × 0.25 = 5.5. Had the start been read
    // when the tween was made, this would be 2.5.
    EXPECT_FLOAT_EQ(a.position().y, 5.5f);
    Step(3, 0.25f);
    // Frames 3 to 6 make up the full second after the delay. The other tween ended earlier, at 1.3
    // seconds.
    EXPECT_EQ(a.position().y, 10.0f);
    EXPECT_EQ(tweens().Count(), 0u);
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndCompleteAfterTheLast) {
    struct Case {
        int loops;
        LoopType type;
        float duration;              // seconds per loop
        std::vector<float> heights;  // after each 0.25 s step
        int completeAfterStep;       // 0: never
    };
    // The step that completes a tween is loops × duration / 0.25, so three loops of 0.5 seconds
    // end with step 6. An odd number of yoyo loops ends at the far value, and the seventh height
    // in that row shows it being held.
    const Case cases[] = {
        {2, LoopType::Yoyo, 1.0f, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f}, 8},
        {3, LoopType::Yoyo, 0.5f, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f}, 6},
        // At a loop boundary the next loop's start shows.
        {2, LoopType::Restart, 1.0f, {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}, 8},
        {-1, LoopType::Yoyo, 0.5f, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 0.5f, 0.0f, 0.5f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.loops << " loops, " << (c.type == LoopType::Yoyo ? "yoyo" : "restart"));
        Transform& mark = Make("mark");
        int completions = 0;
        const Handle<Tween> handle(tweens()
                                       .MoveY(mark, 1.0f, c.duration)
                                       .SetEase(Ease::Linear)
                                       .SetLoops(c.loops, c.type)
                                       .OnComplete([&] { ++completions; }));
        for (std::size_t i = 0; i < c.heights.size(); ++i) {
            Step(1, 0.25f);
            const int step = static_cast<int>(i) + 1;
            EXPECT_NEAR(mark.position().y, c.heights[i], 1e-5f) << "step " << step;
            // Stays true after the completing step, so the count is also checked not to go beyond
            // 1.
            const bool due = c.completeAfterStep != 0 && step >= c.completeAfterStep;
            EXPECT_EQ(completions, due ? 1 : 0) << "step " << step;
        }
        if (c.completeAfterStep != 0) {
            // The steps above allow for rounding, but the end value has to be hit without any.
            EXPECT_EQ(mark.position().y, c.heights.back());  // exactly
            EXPECT_FALSE(handle);
        } else {
            // Endless: thousands of loops later it still plays on the same beat.
            Step(4000, 0.25f);
            // A yoyo there and back takes four steps here. 4000 is a multiple of four, so the
            // height must be the one after the ninth step again, 0.5, with a little more room for
            // rounding.
            EXPECT_NEAR(mark.position().y, c.heights.back(), 1e-4f);
            ASSERT_TRUE(handle);
            EXPECT_TRUE(handle->IsPlaying());
            // An endless tween does not finish by itself, so it is ended by hand.
            handle->Kill();
        }
    }
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
    Transform& world = Make("world");
    Transform& menu = Make("menu");
    bool menuDone = false;
    tweens().MoveY(world, 1.0f, 0.5f).SetEase(Ease::Linear);
    tweens().MoveY(menu, 1.0f, 0.5f).SetEase(Ease::Linear).SetUnscaled().OnComplete([&] {
        menuDone = true;
    });
    Step(1, 0.25f);
    // Half of both tweens has played at this point.
    engine().time().SetTimeScale(0.0f, "test");
    Step(4, 0.25f);
    // Four frames passed and this one stood still, while the menu's tween needed only one of them
    // to finish.
    EXPECT_FLOAT_EQ(world.position().y, 0.5f);
    EXPECT_EQ(menu.position().y, 1.0f);
    EXPECT_TRUE(menuDone);
    // The frozen tween is still alive, waiting for time to go on.
    EXPECT_EQ(tweens().Count(), 1u);

    engine().time().SetTimeScale(1.0f, "test");
    // One frame plays the missing 0.25 seconds, so the pause cost the tween nothing of its way.
    Step(1, 0.25f);
    EXPECT_EQ(world.position().y, 1.0f);
}

// ---------------------------------------------------------------------------------------------
// rotation, jump

TEST_F(TweenTest, RotateInterpolatesTheAnglesThroughMinus1080NotTheShortestPath) {
    Transform& wheel = Make("wheel");
    // 1080 degrees in 1.5 seconds are 720 a second, or 45 in each frame of 0.0625 seconds; 24
    // frames make the whole way.
    tweens().Rotate(wheel, Vec3{0.0f, 0.0f, -1080.0f}, 1.5f).SetEase(Ease::Linear);
    // One sample per 1/24 of the way: -45° apart, a shortest path would never leave identity.
    float turned = 0.0f;
    float previous = 0.0f;
    for (int i = 1; i <= 24; ++i) {
        Step(1, 0.0625f);
        const float expected = -45.0f * static_cast<float>(i);
        // Compares orientations only, which repeat after each full turn. The sum in `turned` is
        // what tells three turns from none.
        EXPECT_LT(platform::Angle(wheel.rotation(), Euler(0.0f, 0.0f, expected)), 0.05f)
            << "at " << expected << " degrees";
        const float z = wheel.eulerAngles().z;
        // Adds the signed change since the last sample, about -45 each time. The samples must stay
        // well under 180 degrees apart, or the direction of the turn could not be told from the
        // angles.
        turned += platform::DeltaAngle(previous, z);
        previous = z;
    }
    EXPECT_NEAR(turned, -1080.0f, 0.1f);
    EXPECT_EQ(tweens().Count(), 0u);

    // From a start whose Euler angle is 90 the way is 1170 degrees long.
    Transform& other = Make("other");
    other.SetRotation(Euler(0.0f, 0.0f, 90.0f));
    tweens().Rotate(other, Vec3{0.0f, 0.0f, -1080.0f}, 1.0f).SetEase(Ease::Linear);
    Step(1, 0.5f);
    // Half of 1170 is 585, so the angle is 90 - 585 = -495, the same orientation as -135.
    EXPECT_LT(platform::Angle(other.rotation(), Euler(0.0f, 0.0f, 90.0f - 585.0f)), 0.05f);
}

TEST_F(TweenTest, RotateQuaternionTakesTheShorterArc) {
    Transform& turret = Make("turret");
    tweens().RotateQuaternion(turret, Euler(0.0f, 270.0f, 0.0f), 0.5f).SetEase(Ease::Linear);
    Step(1, 0.25f);
    // 270 degrees is also -90, the shorter way, so half way is -45. The longer way would be at
    // 135.
    EXPECT_LT(platform::Angle(turret.rotation(), Euler(0.0f, -45.0f, 0.0f)), 0.01f);
}

TEST_F(TweenTest, JumpHopsPowerAboveTheStraightLineOncePerJump) {
    Transform& one = Make("one");
    Transform& two = Make("two");
    // Both climb to height 2 along a straight line while hopping 5 above it, once or twice, so a
    // height is the line's share plus the hop's.
    tweens().Jump(one, Vec3{4.0f, 2.0f, 0.0f}, 5.0f, 1, 1.0f).SetEase(Ease::Linear);
    tweens().Jump(two, Vec3{4.0f, 2.0f, 0.0f}, 5.0f, 2, 1.0f).SetEase(Ease::Linear);
    Step(1, 0.25f);
    EXPECT_NEAR(one.position().y, 0.5f + 3.75f, 1e-5f);  // 4 × 5 × 0.25 × 0.75 over the line
    EXPECT_NEAR(two.position().y, 0.5f + 5.0f, 1e-5f);   // top of the first hop
    Step(1, 0.25f);
    EXPECT_NEAR(one.position().x, 2.0f, 1e-5f);
    // Half way the line is at 1 and the single hop at its top, 5 above.
    EXPECT_NEAR(one.position().y, 1.0f + 5.0f, 1e-5f);
    EXPECT_NEAR(two.position().y, 1.0f, 1e-5f);  // landed between the hops
}

// ---------------------------------------------------------------------------------------------
// bad input

TEST_F(TweenTest, BadSettingsAreReportedAndLeaveTheTweenWorking) {
    ExpectErrors();
    Transform& box = Make("box");
    // Five bad settings in one chain: each setter reports its own and still returns the tween, so
    // the later ones are reached.
    Tween& tween = tweens()
                       .MoveY(box, 1.0f, -2.0f)
                       .SetEase("Wobbly")
                       .SetLoops(0)
                       .SetDelay(-1.0f)
                       .SetTarget(box.gameObject());
    EXPECT_TRUE(Logged("duration must be a finite number of seconds >= 0, got -2"));
    EXPECT_TRUE(Logged("Unknown ease \"Wobbly\"; keeping OutQuad"));
    EXPECT_TRUE(Logged("loops must be at least 1, or -1 for ever; got 0"));
    EXPECT_TRUE(Logged("delay must be a finite number of seconds >= 0, got -1"));
    EXPECT_TRUE(Logged("animates its own target"));
    // A refused setting leaves what was there before: the default ease, a single loop and no
    // delay.
    EXPECT_EQ(tween.ease(), Tweens::DefaultEase);
    EXPECT_EQ(tween.loops(), 1);
    EXPECT_EQ(tween.delay(), 0.0f);

    Transform& other = Make("other");
    tweens().Jump(other, Vec3{1.0f}, 1.0f, 0, 1.0f);
    EXPECT_TRUE(Logged("number of jumps must be at least 1, got 0"));
    // Only the last argument, 270, is out of range here.
    tweens().ShakePosition(other, 1.0f, 1.0f, 10, 270.0f);
    EXPECT_TRUE(Logged("randomness must be within 0 and 180 degrees, got 270"));

    Step();
    // Zero length: done in its first step, at its end value.
    EXPECT_EQ(box.position().y, 1.0f);
}
