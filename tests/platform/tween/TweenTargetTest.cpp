#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSequence.h"

#include "TweenFixture.h"

using platform::Ease;
using platform::GameObject;
using platform::Handle;
using platform::LoopType;
using platform::Sequence;
using platform::Transform;
using platform::Tween;
using platform::Tweens;
using platform::Vec3;
using tween_test::Same;
using tween_test::TweenTest;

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
