/*
 * Runs sequences of tweens, intervals and callbacks through simulated frames and checks their
 * order, values, loops, easing, completion and refusals. Named callbacks append to a shared list,
 * which the tests compare with the expected order. Tweens are created through the engine's tween
 * manager and then handed to a sequence, which controls them from then on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSequence.h"
#include "support/EngineFixture.h"

using platform::Ease;
using platform::Handle;
using platform::LoopType;
using platform::Sequence;
using platform::Transform;
using platform::Tween;
using platform::Tweens;
using testing_support::EngineTest;
using Order = std::vector<std::string>;

class TweenSequenceTest : public EngineTest {
protected:
    Tweens& tweens() { return engine().tweens(); }

    Transform& Make(const std::string& name) { return scene().CreateObject(name).transform(); }

    // A value tween of this many seconds that notes its name when it completes.
    Tween& Noted(const std::string& name, float seconds) {
        // The name is captured by value because the callback runs in a later frame, when the
        // argument may be gone.
        return tweens().Value(0.0f, 1.0f, seconds, [](float) {}).OnComplete([this, name] {
            order.push_back(name);
        });
    }
    std::function<void()> Note(const std::string& name) {
        return [this, name] { order.push_back(name); };
    }

    [[nodiscard]] bool Logged(const std::string& part) const {
        for (const auto& line : engine_->log().Lines()) {
            if (line.text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Filled by the callbacks from Noted and Note; a test that runs several rounds clears it
    // between them.
    Order order;
};

TEST_F(TweenSequenceTest, ItemsRunInTimeOrderWhateverTheStepLength) {
    // The short step meets the events in separate frames, while one 2 s step passes all of them at
    // once and must still sort them by time.
    for (const float step : {0.05f, 2.0f}) {
        SCOPED_TRACE(::testing::Message() << step << " s steps");
        order.clear();
        Sequence& sequence = tweens().CreateSequence();
        // A [0, 0.5], B [0, 0.25], wait to 0.75, callback at 0.75, C [0.75, 1.25], D [0.1, 0.2]
        sequence.Append(Noted("A", 0.5f))
            .Join(Noted("B", 0.25f))
            .AppendInterval(0.25f)
            .AppendCallback(Note("callback"))
            .Append(Noted("C", 0.5f))
            .Insert(0.1f, Noted("D", 0.1f))
            .OnComplete(Note("sequence"));
        EXPECT_FLOAT_EQ(sequence.duration(), 1.25f);
        // A, B, C, D and the callback count as items; the interval only moves the end of the
        // timeline, and the completion callback is not part of it.
        EXPECT_EQ(sequence.size(), 5u);
        // The added frame makes up for the truncated division: with 2 s steps 1.3 / 2 gives 0, so
        // one frame runs.
        Step(static_cast<int>(1.3f / step) + 1, step);
        // Completions follow end times, not the order of adding: D at 0.2, B at 0.25, A at 0.5,
        // the callback at 0.75, C at 1.25, and the sequence last.
        EXPECT_EQ(order, (Order{"D", "B", "A", "callback", "C", "sequence"}));
        EXPECT_EQ(tweens().Count(), 0u);
    }
}

TEST_F(TweenSequenceTest, ATweenThatFollowsAnotherStartsWhereItEnded) {
    // The turret's pop-up: up to 1.5, then down to 0.2, on the default ease.
    struct Case {
        float step;
        std::vector<float> heights;
    };
    // Works out as 1.5 - 1.3 × 0.75 = 0.525.
    const float settle = 1.5f + (0.2f - 1.5f) * 0.75f;  // OutQuad(0.5) of the way down
    // The second case covers 0.75 s in a single frame, which finishes the rise and plays half the
    // descent. The descent must still start from 1.5, where the rise ends, and not from 0, where
    // the turret stood before the frame.
    for (const Case& c : {Case{0.25f, {1.5f * 0.75f, 1.5f, settle, 0.2f}}, Case{0.75f, {settle}}}) {
        SCOPED_TRACE(::testing::Message() << c.step << " s steps");
        Transform& turret = Make("turret");
        Sequence& popUp = tweens().CreateSequence();
        popUp.Append(tweens().MoveY(turret, 1.5f, 0.5f)).Append(tweens().MoveY(turret, 0.2f, 0.5f));
        for (const float height : c.heights) {
            Step(1, c.step);
            EXPECT_NEAR(turret.position().y, height, 1e-5f);
        }
    }
}

TEST_F(TweenSequenceTest, LoopsRestartFromTheStartValuesOrYoyoBack) {
    struct Case {
        int loops;
        LoopType type;
        float delay;
        std::vector<float> heights;  // after each 0.25 s step
        int callbacks;
    };
    // With Restart, the height after 0.5 s is 0 because the second pass has already begun, and the
    // callback at the end of the timeline runs once per pass. With Yoyo the same moment is the
    // turning point at 1, and the callback is not repeated on the way back. In the delayed case
    // the first two steps only use up the 0.5 s delay.
    const Case cases[] = {
        {2, LoopType::Restart, 0.0f, {0.5f, 0.0f, 0.5f, 1.0f}, 2},
        {2, LoopType::Yoyo, 0.0f, {0.5f, 1.0f, 0.5f, 0.0f}, 1},
        {1, LoopType::Restart, 0.5f, {0.0f, 0.0f, 0.5f, 1.0f}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.loops << " loops, delay " << c.delay);
        Transform& mark = Make("mark");
        int callbacks = 0;
        int completions = 0;
        Sequence& sequence = tweens().CreateSequence();
        sequence.Append(tweens().MoveY(mark, 1.0f, 0.5f).SetEase(Ease::Linear)).AppendCallback([&] {
            ++callbacks;
        });
        sequence.SetLoops(c.loops, c.type).SetDelay(c.delay).OnComplete([&] { ++completions; });
        for (const float height : c.heights) {
            Step(1, 0.25f);
            EXPECT_NEAR(mark.position().y, height, 1e-5f);
        }
        // The final value has to be exact, although the steps before it are allowed rounding.
        EXPECT_EQ(mark.position().y, c.heights.back());
        EXPECT_EQ(callbacks, c.callbacks);
        // Completion belongs to the whole run, so two loops still report it once.
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenSequenceTest, ItsEaseWarpsTheWholeTimeline) {
    Transform& mark = Make("mark");
    Sequence& sequence = tweens().CreateSequence();
    sequence.Append(tweens().MoveY(mark, 1.0f, 0.5f).SetEase(Ease::Linear))
        .Append(tweens().MoveY(mark, 2.0f, 0.5f).SetEase(Ease::Linear));
    // The ease applies to the sequence's progress over its total of 1 s, while both tweens inside
    // stay linear.
    sequence.SetEase(Ease::InQuad);
    Step(1, 0.5f);
    EXPECT_NEAR(mark.position().y, 0.5f, 1e-5f);  // half the time is a quarter of the timeline
    // At 0.75 s the eased progress is 0.75² = 0.5625. That is 0.0625 s into the second tween, or
    // an eighth of its 0.5 s, so the height is 1 + 0.125.
    Step(1, 0.25f);
    EXPECT_NEAR(mark.position().y, 1.125f, 1e-5f);  // 0.5625 of the timeline
}

TEST_F(TweenSequenceTest, CompletingRunsEverythingLeftInOrderNestedSequencesIncluded) {
    Transform& mark = Make("mark");
    Sequence& inner = tweens().CreateSequence();
    Tween& rise = tweens().MoveY(mark, 1.0f, 0.5f).OnComplete(Note("rise"));
    // The handle lets the test ask later whether the tween still exists, without touching a
    // destroyed object through the reference.
    const Handle<Tween> riseHandle(rise);
    inner.Append(rise).AppendCallback(Note("inner callback")).OnComplete(Note("inner"));
    Sequence& outer = tweens().CreateSequence();
    outer.Append(inner)
        .Append(tweens().Scale(mark, 3.0f, 1.0f))
        .AppendCallback(Note("outer callback"))
        .OnComplete(Note("outer"));

    // Stops halfway through the rise, so Complete has to finish a running tween and also run items
    // that have not begun.
    Step(1, 0.25f);
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(rise.IsNested());
    EXPECT_TRUE(rise.IsPlaying());
    outer.Complete();
    // The inner sequence reports its completion before the outer one goes on to its own callback.
    EXPECT_EQ(order, (Order{"rise", "inner callback", "inner", "outer callback", "outer"}));
    EXPECT_EQ(mark.position().y, 1.0f);
    EXPECT_EQ(mark.localScale().x, 3.0f);
    // Tweens inside live as long as their sequence.
    EXPECT_TRUE(riseHandle);
    // The completed sequence and its children are released by the next frame, not by Complete
    // itself.
    Step();
    EXPECT_FALSE(riseHandle);
    EXPECT_EQ(tweens().Count(), 0u);
}

TEST_F(TweenSequenceTest, WhatASequenceCannotTakeIsReportedAndLeftAlone) {
    ExpectErrors();
    Transform& mark = Make("mark");
    Tween& started = tweens().MoveY(mark, 1.0f, 1.0f);
    // This frame starts the first tween, which is what makes it unacceptable to the sequence
    // below.
    Step();
    Sequence& sequence = tweens().CreateSequence();
    Tween& child = tweens().Scale(mark, 2.0f, 1.0f);
    // Each refused call still returns the sequence, so the chain goes on. Only the first Append of
    // child succeeds; the second one finds it already inside.
    sequence.Append(started)
        .Append(sequence)
        .Append(tweens().Value(0.0f, 1.0f, 1.0f, [](float) {}).SetLoops(-1))
        .Append(child)
        .Append(child)
        .AppendInterval(-1.0f);
    EXPECT_TRUE(Logged("cannot add the tween: the tween has started already"));
    EXPECT_TRUE(Logged("cannot add the tween: a sequence cannot contain itself"));
    EXPECT_TRUE(Logged("cannot add the tween: a tween that loops for ever"));
    EXPECT_TRUE(Logged("cannot add the tween: the tween is in a sequence already"));
    EXPECT_TRUE(Logged("AppendInterval: the time must be a finite number of seconds >= 0"));
    // Only child was taken: neither the refused tweens nor the negative interval added an item.
    EXPECT_EQ(sequence.size(), 1u);
    // The refused tweens carry on on their own.
    EXPECT_TRUE(started.IsPlaying());
    EXPECT_FALSE(started.IsNested());

    // A tween inside is controlled through its sequence.
    child.Kill();
    EXPECT_TRUE(Logged("not killed on its own"));
    EXPECT_TRUE(child.IsPlaying());
    // The frame starts the sequence, and from then on its timeline is closed to additions.
    Step();
    sequence.AppendCallback([] {});
    EXPECT_TRUE(Logged("takes nothing more once it has started"));
    EXPECT_EQ(sequence.size(), 1u);
}
