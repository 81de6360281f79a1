#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSequence.h"
#include "support/EngineFixture.h"

using platform::Ease;
using platform::Euler;
using platform::GameObject;
using platform::Handle;
using platform::LoopType;
using platform::Quat;
using platform::Sequence;
using platform::Transform;
using platform::Tween;
using platform::Tweens;
using platform::Vec3;
using testing_support::EngineTest;

namespace {

std::string Str(const Vec3& v) {
    std::ostringstream out;
    out.precision(9);
    out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
    return out.str();
}

std::string Str(const Quat& q) {
    std::ostringstream out;
    out.precision(9);
    out << '(' << q.w << "; " << q.x << ", " << q.y << ", " << q.z << ')';
    return out.str();
}

template <class T>
::testing::AssertionResult Same(const T& actual, const T& expected) {
    if (actual == expected) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << Str(actual) << " is not exactly " << Str(expected);
}

}  // namespace

class TweenTest : public EngineTest {
protected:
    Tweens& tweens() { return engine().tweens(); }

    Transform& Make(const std::string& name, const Vec3& position = Vec3{0.0f},
                    Transform* parent = nullptr) {
        Transform& t = scene().CreateObject(name, parent).transform();
        t.SetPosition(position);
        return t;
    }

    [[nodiscard]] bool Logged(const std::string& part) const {
        for (const auto& line : engine_->log().Lines()) {
            if (line.text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

// ---------------------------------------------------------------------------------------------
// end values and frame semantics

TEST_F(TweenTest, EveryKindReachesItsExactEndValueInTheStepThatEndsIt) {
    struct Case {
        const char* name;
        std::function<Tween&(Tweens&, Transform&)> make;
        std::function<::testing::AssertionResult(const Transform&)> ended;
    };
    float value = 0.0f;
    Vec3 vector{0.0f};
    const Vec3 end{3.25f, -1.5f, 7.125f};
    const Vec3 euler{30.0f, -725.0f, 400.0f};
    const Quat turn = Euler(10.0f, 200.0f, -30.0f);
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
             return t.LocalMove(x, end, 0.25f).SetEase(Ease::OutElastic);
         },
         [&](const Transform& x) { return Same(x.localPosition(), end); }},
        {"MoveY", [&](Tweens& t, Transform& x) -> Tween& { return t.MoveY(x, -2.75f, 0.25f); },
         [&](const Transform& x) {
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

    Transform& parent = Make("parent", Vec3{2.0f, 1.0f, 0.0f});
    parent.SetRotation(Euler(0.0f, 90.0f, 0.0f));
    parent.SetLocalScale(Vec3{2.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool local = std::string(c.name).rfind("Local", 0) == 0;
        Transform& x = Make("x", Vec3{1.0f, 0.5f, 3.0f}, local ? &parent : nullptr);
        int completions = 0;
        Tween& tween = c.make(tweens(), x).OnComplete([&] { ++completions; });
        const Handle<Tween> handle(tween);

        // 0.25 s at 0.1 s a frame: the third step ends it.
        Step(2, 0.1f);
        EXPECT_EQ(completions, 0);
        EXPECT_TRUE(handle->IsPlaying());
        Step(1, 0.1f);
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(c.ended(x));
        // Finished tweens are freed at the end of the step.
        EXPECT_FALSE(handle);
        EXPECT_EQ(tweens().Count(), 0u);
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
    mark.SetPosition(Vec3{5.0f, mark.position().y, -2.0f});
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(box.position().x, 2.0f);  // 8 × 0.5²
    EXPECT_FLOAT_EQ(mark.position().y, 2.0f);
    EXPECT_EQ(mark.position().x, 5.0f);
    EXPECT_EQ(mark.position().z, -2.0f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    Transform& a = Make("a");
    Transform& b = Make("b");
    Tween& first = tweens().MoveY(a, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    tweens().MoveY(b, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.3f);

    Step(1, 0.25f);
    EXPECT_FALSE(first.IsStarted());
    EXPECT_EQ(a.position().y, 0.0f);
    // Moved during the delay: the tween starts from here.
    a.SetPosition(Vec3{0.0f, 4.0f, 0.0f});
    Step(1, 0.25f);
    EXPECT_TRUE(first.IsStarted());
    EXPECT_FLOAT_EQ(a.position().y, 4.0f);
    // The step that ends a delay plays what is left of it.
    EXPECT_NEAR(b.position().y, 2.0f, 1e-5f);
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(a.position().y, 5.5f);
    Step(3, 0.25f);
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
            const bool due = c.completeAfterStep != 0 && step >= c.completeAfterStep;
            EXPECT_EQ(completions, due ? 1 : 0) << "step " << step;
        }
        if (c.completeAfterStep != 0) {
            EXPECT_EQ(mark.position().y, c.heights.back());  // exactly
            EXPECT_FALSE(handle);
        } else {
            // Endless: thousands of loops later it still plays on the same beat.
            Step(4000, 0.25f);
            EXPECT_NEAR(mark.position().y, c.heights.back(), 1e-4f);
            ASSERT_TRUE(handle);
            EXPECT_TRUE(handle->IsPlaying());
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
    engine().time().SetTimeScale(0.0f);
    Step(4, 0.25f);
    EXPECT_FLOAT_EQ(world.position().y, 0.5f);
    EXPECT_EQ(menu.position().y, 1.0f);
    EXPECT_TRUE(menuDone);
    EXPECT_EQ(tweens().Count(), 1u);

    engine().time().SetTimeScale(1.0f);
    Step(1, 0.25f);
    EXPECT_EQ(world.position().y, 1.0f);
}

// ---------------------------------------------------------------------------------------------
// rotation, jump

TEST_F(TweenTest, RotateInterpolatesTheAnglesThroughMinus1080NotTheShortestPath) {
    Transform& wheel = Make("wheel");
    tweens().Rotate(wheel, Vec3{0.0f, 0.0f, -1080.0f}, 1.5f).SetEase(Ease::Linear);
    // One sample per 1/24 of the way: -45° apart, a shortest path would never leave identity.
    float turned = 0.0f;
    float previous = 0.0f;
    for (int i = 1; i <= 24; ++i) {
        Step(1, 0.0625f);
        const float expected = -45.0f * static_cast<float>(i);
        EXPECT_LT(platform::Angle(wheel.rotation(), Euler(0.0f, 0.0f, expected)), 0.05f)
            << "at " << expected << " degrees";
        const float z = wheel.eulerAngles().z;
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
    EXPECT_LT(platform::Angle(other.rotation(), Euler(0.0f, 0.0f, 90.0f - 585.0f)), 0.05f);
}

TEST_F(TweenTest, RotateQuaternionTakesTheShorterArc) {
    Transform& turret = Make("turret");
    tweens().RotateQuaternion(turret, Euler(0.0f, 270.0f, 0.0f), 0.5f).SetEase(Ease::Linear);
    Step(1, 0.25f);
    EXPECT_LT(platform::Angle(turret.rotation(), Euler(0.0f, -45.0f, 0.0f)), 0.01f);
}

TEST_F(TweenTest, JumpHopsPowerAboveTheStraightLineOncePerJump) {
    Transform& one = Make("one");
    Transform& two = Make("two");
    tweens().Jump(one, Vec3{4.0f, 2.0f, 0.0f}, 5.0f, 1, 1.0f).SetEase(Ease::Linear);
    tweens().Jump(two, Vec3{4.0f, 2.0f, 0.0f}, 5.0f, 2, 1.0f).SetEase(Ease::Linear);
    Step(1, 0.25f);
    EXPECT_NEAR(one.position().y, 0.5f + 3.75f, 1e-5f);  // 4 × 5 × 0.25 × 0.75 over the line
    EXPECT_NEAR(two.position().y, 0.5f + 5.0f, 1e-5f);   // top of the first hop
    Step(1, 0.25f);
    EXPECT_NEAR(one.position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(one.position().y, 1.0f + 5.0f, 1e-5f);
    EXPECT_NEAR(two.position().y, 1.0f, 1e-5f);  // landed between the hops
}

// ---------------------------------------------------------------------------------------------
// killing and targets

TEST_F(TweenTest, KillLeavesTheValueAndSkipsOnCompleteWhileKillCompleteFinishes) {
    Transform& left = Make("left");
    Transform& right = Make("right");
    int completions = 0;
    const Handle<Tween> leftTween(
        tweens().MoveY(left, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; }));
    tweens()
        .MoveY(right, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { completions += 10; });
    Step(2, 0.25f);

    EXPECT_EQ(tweens().Kill(left), 1);
    EXPECT_FALSE(leftTween->IsPlaying());
    EXPECT_EQ(tweens().Kill(right, true), 1);
    // Completing is at once; a yoyo of two loops ends where it began.
    EXPECT_EQ(completions, 10);
    EXPECT_EQ(right.position().y, 0.0f);
    EXPECT_EQ(tweens().Count(), 0u);
    Step(4, 0.25f);
    EXPECT_FLOAT_EQ(left.position().y, 0.5f);
    EXPECT_EQ(completions, 10);
    EXPECT_FALSE(leftTween);
    EXPECT_EQ(tweens().Kill(left), 0);
}

TEST_F(TweenTest, AGameObjectAndItsTransformAreOneTarget) {
    Transform& bar = Make("bar");
    Transform& other = Make("other");
    float alpha = 1.0f;
    tweens().Scale(bar, 0.0f, 1.0f);
    tweens()
        .Value(1.0f, 0.0f, 1.0f, [&](float v) { alpha = v; })
        .SetEase(Ease::Linear)
        .SetTarget(bar.gameObject());
    Sequence& sequence = tweens().CreateSequence();
    sequence.AppendInterval(0.5f).Append(tweens().MoveY(bar, 3.0f, 1.0f));
    tweens().Scale(other, 0.0f, 1.0f);
    Step(1, 0.25f);
    EXPECT_TRUE(tweens().IsTweening(bar));
    EXPECT_TRUE(tweens().IsTweening(bar.gameObject()));

    // Named by its object, the transform's tweens die too, and the sequence as a whole.
    EXPECT_EQ(tweens().Kill(bar.gameObject()), 3);
    EXPECT_FALSE(tweens().IsTweening(bar));
    EXPECT_TRUE(tweens().IsTweening(other));
    const Vec3 scale = bar.localScale();
    Step(8, 0.25f);
    EXPECT_TRUE(Same(bar.localScale(), scale));
    EXPECT_EQ(bar.position().y, 0.0f);
    EXPECT_FLOAT_EQ(alpha, 0.75f);

    // And the other way round: named by its transform, a tween aimed at the object dies.
    tweens().Value(0.0f, 1.0f, 1.0f, [&](float v) { alpha = v; }).SetTarget(bar.gameObject());
    EXPECT_EQ(tweens().Kill(bar), 1);
    Step(1, 0.25f);
    EXPECT_EQ(tweens().Count(), 0u);
}

TEST_F(TweenTest, ADestroyedTargetDropsItsTweenWithoutOnComplete) {
    GameObject& monster = scene().CreateObject("monster");
    GameObject& popup = scene().CreateObject("popup");
    int completions = 0;
    const Handle<Tween> shrink(
        tweens().Scale(monster.transform(), 0.0f, 1.5f).OnComplete([&] { ++completions; }));
    float alpha = 1.0f;
    Sequence& fade = tweens().CreateSequence();
    fade.Append(tweens().Scale(popup.transform(), 1.0f, 0.5f))
        .Append(tweens().Value(1.0f, 0.0f, 0.5f, [&](float v) { alpha = v; }))
        .OnComplete([&] { ++completions; });
    const Handle<Tween> fadeHandle(fade);
    Step(1, 0.25f);
    scene().Destroy(monster);
    scene().Destroy(popup);
    Step(1, 0.25f);  // destroyed at the end of this frame
    EXPECT_EQ(tweens().Count(), 0u);
    EXPECT_EQ(tweens().KillAll(true), 0);
    Step(8, 0.25f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_FALSE(shrink);
    EXPECT_FALSE(fadeHandle);
}

TEST_F(TweenTest, CallbacksMayCreateAndKillTweensDuringTheStep) {
    Transform& icon = Make("icon");
    Transform& killer = Make("killer");
    Transform& victim = Make("victim");
    Handle<Tween> second;
    bool victimDone = false;
    // Killing its own target's tweens (itself included) and starting afresh, as a HUD does.
    tweens().Scale(icon, 2.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        tweens().Kill(icon);
        second = tweens().Scale(icon, 0.0f, 0.5f).SetEase(Ease::Linear);
    });
    // Made before the victim, so stepped before it: the victim is killed before its own step.
    tweens().MoveY(killer, 1.0f, 1.0f).OnUpdate([&] { tweens().Kill(victim); });
    tweens().MoveY(victim, 1.0f, 1.0f).OnComplete([&] { victimDone = true; });

    Step(2, 0.25f);
    // Made in this frame's step: first stepped in the next frame.
    ASSERT_TRUE(second);
    EXPECT_EQ(second->elapsed(), 0.0);
    EXPECT_EQ(icon.localScale().x, 2.0f);
    EXPECT_FALSE(tweens().IsTweening(victim));
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(icon.localScale().x, 1.0f);
    Step(4, 0.25f);
    EXPECT_EQ(icon.localScale().x, 0.0f);
    EXPECT_EQ(victim.position().y, 0.0f);
    EXPECT_FALSE(victimDone);
}

TEST_F(TweenTest, CallbacksMayCompleteTweensTheirOwnIncluded) {
    Transform& a = Make("a");
    Transform& b = Make("b");
    Transform& c = Make("c");
    std::vector<std::string> order;
    // Completes itself from its own update: the end comes right after the step.
    Tween& self = tweens().MoveY(a, 1.0f, 1.0f).OnComplete([&] { order.push_back("a"); });
    self.OnUpdate([&] { self.Complete(); });
    // Completes every tween from a completion.
    tweens().MoveY(b, 1.0f, 0.1f).OnComplete([&] {
        order.push_back("b");
        tweens().KillAll(true);
    });
    tweens().MoveY(c, 1.0f, 1.0f).OnComplete([&] { order.push_back("c"); });

    Step(1, 0.25f);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(a.position().y, 1.0f);
    EXPECT_EQ(c.position().y, 1.0f);
    EXPECT_EQ(tweens().Count(), 0u);
}

// ---------------------------------------------------------------------------------------------
// shakes

TEST_F(TweenTest, ShakeStaysWithinItsStrengthFadesAndEndsExactlyAtRest) {
    enum class Kind { Position, Rotation, Scale };
    for (const Kind kind : {Kind::Position, Kind::Rotation, Kind::Scale}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Transform& wall = Make("wall", Vec3{2.0f, 0.0f, -3.0f});
        wall.SetLocalRotation(Euler(0.0f, 30.0f, 0.0f));
        wall.SetLocalScale(Vec3{1.5f});
        const Vec3 restPosition = wall.localPosition();
        const Quat restRotation = wall.localRotation();
        const Vec3 restScale = wall.localScale();
        const Vec3 strength{0.1f, 0.2f, 0.3f};
        switch (kind) {
            case Kind::Position:
                tweens().ShakePosition(wall, 1.0f, strength, 10, 90.0f, true);
                break;
            case Kind::Rotation:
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
                    const Vec3 e =
                        platform::ToEuler(glm::inverse(restRotation) * wall.localRotation());
                    return Vec3{platform::DeltaAngle(0.0f, e.x), platform::DeltaAngle(0.0f, e.y),
                                platform::DeltaAngle(0.0f, e.z)} /
                           (strength * 100.0f);
                }
                case Kind::Scale:
                    break;
            }
            return (wall.localScale() - restScale) / strength;
        };
        // The offsets sit at fading fractions 1, 0.9, ... 0.1 of the strength, 1/11 s apart.
        float early = 0.0f;
        float late = 0.0f;
        for (int i = 1; i <= 128; ++i) {
            Step(1, 1.0f / 128.0f);
            const Vec3 o = offset();
            EXPECT_LE(std::max({std::abs(o.x), std::abs(o.y), std::abs(o.z)}), 1.0f + 1e-3f)
                << "frame " << i;
            const float time = static_cast<float>(i) / 128.0f;
            if (time <= 0.3f) {
                early = std::max(early, glm::length(o));
            } else if (time > 0.7f) {
                late = std::max(late, glm::length(o));
            }
        }
        EXPECT_GT(early, 0.8f);
        EXPECT_LT(late, 0.45f);
        EXPECT_TRUE(Same(wall.localPosition(), restPosition));
        EXPECT_TRUE(Same(wall.localScale(), restScale));
        EXPECT_LT(platform::Angle(wall.localRotation(), restRotation), 1e-3f);
        EXPECT_EQ(tweens().Count(), 0u);
    }
}

TEST_F(TweenTest, VibratoSetsTheNumberOfShakes) {
    struct Case {
        int vibrato;
        float duration;
        int reversals;
    };
    // With no randomness each shake goes straight back the other way.
    for (const Case c : {Case{10, 1.0f, 9}, Case{6, 0.5f, 2}, Case{10, 0.1f, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.vibrato << " per second for " << c.duration);
        Transform& icon = Make("icon");
        tweens().ShakePosition(icon, c.duration, 1.0f, c.vibrato, 0.0f, false);
        Vec3 axis{0.0f};
        float previous = 0.0f;
        int reversals = 0;
        const int frames = static_cast<int>(std::lround(c.duration * 1000.0f));
        for (int i = 0; i < frames; ++i) {
            Step(1, 0.001f);
            const Vec3 p = icon.localPosition();
            if (axis == Vec3{0.0f} && glm::length(p) > 1e-3f) {
                axis = glm::normalize(p);
            }
            const float along = glm::dot(p, axis);
            if (std::abs(along) > 1e-3f) {
                reversals += previous != 0.0f && (along > 0.0f) != (previous > 0.0f) ? 1 : 0;
                previous = along;
            }
        }
        EXPECT_EQ(reversals, c.reversals);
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
        tweens().Kill(wall);
        wall.SetLocalPosition(restPosition);
        wall.SetLocalRotation(restRotation);
        tweens().ShakePosition(wall, 0.2f, 0.1f, 10, 90.0f, true);
        tweens().ShakeRotation(wall, 0.2f, 0.2f, 10, 90.0f, true);
        Step(1 + strike % 7);
    }
    Step(20);
    EXPECT_EQ(tweens().Count(), 0u);
    EXPECT_TRUE(Same(wall.localPosition(), restPosition));
    EXPECT_LT(platform::Angle(wall.localRotation(), restRotation), 1e-3f);
}

// ---------------------------------------------------------------------------------------------
// bad input

TEST_F(TweenTest, BadSettingsAreReportedAndLeaveTheTweenWorking) {
    ExpectErrors();
    Transform& box = Make("box");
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
    EXPECT_EQ(tween.ease(), Tweens::DefaultEase);
    EXPECT_EQ(tween.loops(), 1);
    EXPECT_EQ(tween.delay(), 0.0f);

    Transform& other = Make("other");
    tweens().Jump(other, Vec3{1.0f}, 1.0f, 0, 1.0f);
    EXPECT_TRUE(Logged("number of jumps must be at least 1, got 0"));
    tweens().ShakePosition(other, 1.0f, 1.0f, 10, 270.0f);
    EXPECT_TRUE(Logged("randomness must be within 0 and 180 degrees, got 270"));

    Step();
    // Zero length: done in its first step, at its end value.
    EXPECT_EQ(box.position().y, 1.0f);
}
