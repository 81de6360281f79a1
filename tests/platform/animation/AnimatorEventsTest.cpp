/*
 * Steps a real scene and checks which animation events arrive, in which frame, in what order and
 * with what weight. The fixture puts an animator and a listener on one object; the listener
 * defines the named operations and appends each call to a list shared with the test. Tests then
 * compare that list with frames worked out by hand. Several tests run a table of cases in one
 * scene, so they remove the previous figure and clear the list before the next case.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/EngineFixture.h"

using platform::AnimationClip;
using platform::Animator;
using platform::AnimatorCondition;
using platform::AnimatorController;
using platform::AnimatorTransition;
using platform::Component;
using platform::GameObject;
using platform::Motion;
using platform::OperationCall;
using platform::Vec2;
using testing_support::EngineTest;

namespace {

struct Heard {
    // The strings are owned copies, so a note can still be read after the animator, its controller
    // or the whole object is gone.
    std::string name;
    std::string clip;
    float weight;
    std::uint64_t frame;
};

// Defines the given operations and notes every call; `then` runs after the note.
class Listener : public Component {
public:
    // The list is held by reference and must outlive the component. Several listeners may share
    // one list, and their notes then interleave in call order.
    Listener(std::vector<Heard>& heard, const std::vector<std::string>& operations,
             std::function<void(Listener&, const OperationCall&)> then = {})
        : heard_(heard), then_(std::move(then)) {
        for (const std::string& operation : operations) {
            DefineOperation(operation, [this](const OperationCall& call) {
                // Noted before the callback runs, so a call still counts when the callback
                // destroys or disables its own object.
                heard_.push_back({std::string(call.name), std::string(call.clip), call.weight,
                                  scene().time().FrameCount()});
                // Calling an empty std::function would throw, and most tests pass no callback.
                if (then_) {
                    then_(*this, call);
                }
            });
        }
    }

private:
    std::vector<Heard>& heard_;
    std::function<void(Listener&, const OperationCall&)> then_;
};

std::shared_ptr<const AnimatorController> Single(AnimationClip clip) {
    auto c = std::make_shared<AnimatorController>("Single");
    // Copied first, because the clip is moved from on the next line and the state needs the name
    // twice.
    const std::string name = clip.name;
    c->AddClip(std::move(clip));
    c->AddLayer("Base Layer");
    c->AddState(0, {name, Motion::Clip(name)});
    return c;
}

class AnimatorEvents : public EngineTest {
protected:
    // The name 'Figure' is what the tests search for when they remove the object of an earlier
    // case.
    Animator& Make(std::shared_ptr<const AnimatorController> controller,
                   const std::vector<std::string>& operations,
                   std::function<void(Listener&, const OperationCall&)> then = {}) {
        GameObject& object = scene().CreateObject("Figure");
        Animator& animator = object.AddComponent<Animator>(std::move(controller));
        object.AddComponent<Listener>(heard, operations, std::move(then));
        return animator;
    }
    std::vector<std::string> Timeline() const {
        std::vector<std::string> out;
        for (const Heard& h : heard) {
            // Gives entries such as "8:End", so one comparison checks frame, name and order
            // together.
            out.push_back(std::to_string(h.frame) + ":" + h.name);
        }
        return out;
    }

    std::vector<Heard> heard;
};

// Events at the very start and the very end of a loop share the same instant at the wrap. Each
// must be raised once there, the end before the start.
TEST_F(AnimatorEvents, LoopingClipRaisesEachEventOncePerLoopAtItsTime) {
    Make(Single({"Walk", 1.0f, true, {{0.0f, "Start"}, {0.25f, "Quarter"}, {1.0f, "End"}}}),
         {"Start", "Quarter", "End"});
    Step(24, 0.125f);  // three loops, frame n ending at n/8 s
    const std::vector<std::string> expected = {
        "1:Start", "2:Quarter",                // the start is raised as the state begins
        "8:End",   "8:Start",   "10:Quarter",  // across the wrap: end of loop, then start
        "16:End",  "16:Start",  "18:Quarter", "24:End", "24:Start",
    };
    EXPECT_EQ(Timeline(), expected);
    for (const Heard& h : heard) {
        EXPECT_EQ(h.clip, "Walk");
        EXPECT_EQ(h.weight, 1.0f);
    }
}

TEST_F(AnimatorEvents, LongFramesRaiseEveryLoopTheySpanOnce) {
    struct Case {
        // Frame times that do not divide the clip length show that events are found by the span a
        // frame covers, not by where the frame ends.
        float dt;
        int frames;
        std::vector<std::uint64_t> expected;  // frames of the raises
    };
    // With 0.6 s frames the clip time ends at 0.6, 1.2 and 1.8 s, so frame 2 raises nothing and
    // the event at 1.25 s falls in frame 3.
    const std::vector<Case> cases = {
        {0.6f, 3, {1, 3}},                      // 0.25 in frame 1, 1.25 in frame 3
        {1.0f, 3, {1, 2, 3}},                   // one loop per frame
        {2.5f, 1, {1, 1, 1}},                   // 0.25, 1.25 and 2.25 in one frame
        {100.0f, 1, {1, 1, 1, 1, 1, 1, 1, 1}},  // at most 8 loops in one frame
    };
    for (const Case& c : cases) {
        if (GameObject* previous = scene().Find("Figure")) {
            scene().Destroy(*previous);
            // Runs a frame without moving time on. The list is cleared after it, so nothing raised
            // here is counted for the next case.
            Step(1, 0.0f);
        }
        heard.clear();
        Make(Single({"Walk", 1.0f, true, {{0.25f, "Quarter"}}}), {"Quarter"});
        // The scene's frame count carries on across cases, so frames are compared relative to this
        // value.
        const std::uint64_t start = scene().time().FrameCount();
        Step(c.frames, c.dt);
        std::vector<std::uint64_t> frames;
        for (const Heard& h : heard) {
            frames.push_back(h.frame - start);
        }
        EXPECT_EQ(frames, c.expected) << "frame time " << c.dt;
    }
}

// The event sits exactly at the end of a clip that does not loop, and the state stays there
// afterwards. It must be neither missed by long frames nor repeated while the last pose is held.
TEST_F(AnimatorEvents, DeathClipEndEventFiresExactlyOnce) {
    auto c = std::make_shared<AnimatorController>("Figure");
    c->AddTrigger("Die");
    c->AddTrigger("Revive");
    c->AddClip({"Idle", 1.0f, true, {}});
    c->AddClip({"Death", 1.5f, false, {{1.5f, "OnDeath"}}});
    c->AddLayer("Base Layer");
    c->AddState(0, {"Idle", Motion::Clip("Idle")});
    c->AddState(0, {"Dead", Motion::Clip("Death")});
    // No cross-fade is given, so the death clip plays alone, which the weight of 1 below depends
    // on.
    c->AddTransition(0, AnimatorTransition(std::string(AnimatorController::AnyState), "Dead")
                            .When(AnimatorCondition::Trigger("Die")));
    c->AddTransition(0, AnimatorTransition("Dead", "Idle")
                            .When(AnimatorCondition::Trigger("Revive"))
                            .FadeOver(0.2f));

    // From fine steps to a 5 s frame that jumps over the whole 1.5 s clip at once.
    for (const float dt : {1.0f / 60.0f, 0.7f, 5.0f}) {
        heard.clear();
        if (GameObject* previous = scene().Find("Figure")) {
            scene().Destroy(*previous);
        }
        Animator& animator = Make(c, {"OnDeath"});
        const std::uint64_t start = scene().time().FrameCount();
        animator.SetTrigger("Die");
        // Runs well past the end of the clip, to catch repeats. At 5 s this is 1 + 2 = 3 frames,
        // at 0.7 s it is 8 + 2 = 10.
        Step(static_cast<int>(6.0f / dt) + 2, dt);
        // Must stop here on failure, since the lines below read the first entry.
        ASSERT_EQ(heard.size(), 1u) << "frame time " << dt;
        EXPECT_EQ(heard[0].clip, "Death");
        EXPECT_EQ(heard[0].weight, 1.0f);
        EXPECT_TRUE(animator.IsInState("Dead"));
        if (dt < 0.1f) {
            // Entered in frame 1, it advances from frame 2 and ends 1.5 s (90 frames) later.
            EXPECT_EQ(heard[0].frame - start, 91u);
        }
    }

    // Brought back and killed again: a second death ends once more.
    Animator& animator = *scene().Find("Figure")->GetComponent<Animator>();
    // The figure from the last round is still lying dead in the scene, and its one event is still
    // in the list. That is why the final count is 2.
    animator.SetTrigger("Revive");
    Step(20);
    EXPECT_TRUE(animator.IsInState("Idle"));
    animator.SetTrigger("Die");
    StepSeconds(3.0f);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(AnimatorEvents, BlendedFootstepsCarryTheirClipsWeight) {
    auto c = std::make_shared<AnimatorController>("Figure");
    c->AddFloat("Velocity X");
    c->AddFloat("Velocity Z");
    c->AddClip({"Idle", 2.0f, true, {}});
    c->AddClip({"Walk", 1.0f, true, {{0.0f, "Footstep"}, {0.5f, "Footstep"}}});
    c->AddClip({"Run", 0.6f, true, {{0.0f, "Footstep"}, {0.3f, "Footstep"}}});
    c->AddLayer("Base Layer");
    c->AddState(
        0, {"Locomotion",
            Motion::Blend2D("Velocity X", "Velocity Z",
                            {{"Idle", Vec2{0, 0}}, {"Walk", Vec2{0, 2}}, {"Run", Vec2{0, 4}}})});
    // The two clips' weights are expected separately, because both raise an event of the same
    // name.
    struct Case {
        float velocityZ;
        float walk;  // expected weights
        float run;
    };
    // Weights follow the position between clip points: 3.5 is (3.5 - 2) / (4 - 2) = 0.75 of the
    // way from Walk to Run.
    const std::vector<Case> cases = {
        {2.0f, 1.0f, 0.0f},  // on the walk's point: the run is silent
        {3.0f, 0.5f, 0.5f},  // halfway: exactly half each, so neither is dominant
        {3.5f, 0.25f, 0.75f},
        {0.0f, 0.0f, 0.0f},  // standing: no footsteps at all
    };
    for (const Case& k : cases) {
        heard.clear();
        if (GameObject* previous = scene().Find("Figure")) {
            scene().Destroy(*previous);
        }
        Animator& animator = Make(c, {"Footstep"});
        animator.SetFloat(Animator::StringToHash("Velocity Z"), k.velocityZ);
        // Short enough that the second footsteps, halfway through each clip, are not reached. At
        // most one step per clip is heard.
        Step(1, 0.1f);  // the steps at time 0 are raised as the state begins
        float walk = 0.0f;
        float run = 0.0f;
        for (const Heard& h : heard) {
            (h.clip == "Walk" ? walk : run) += h.weight;
        }
        // Each comparison counts as 0 or 1, giving 1, 2, 2 and 0 calls for the four cases. A clip
        // without weight must raise nothing, not an event of weight 0.
        EXPECT_EQ(heard.size(), static_cast<std::size_t>((k.walk > 0) + (k.run > 0)))
            << "velocity " << k.velocityZ;
        EXPECT_FLOAT_EQ(walk, k.walk) << "velocity " << k.velocityZ;
        EXPECT_FLOAT_EQ(run, k.run) << "velocity " << k.velocityZ;

        const platform::AnimatorPose& pose = animator.pose();
        ASSERT_EQ(pose.layers.size(), 1u);
        for (const platform::AnimatorPoseClip& clip : pose.Clips(pose.layers[0])) {
            // -1 marks clips without an expectation here, such as Idle, which the check below then
            // skips.
            const float expected = clip.clip == "Walk" ? k.walk : clip.clip == "Run" ? k.run : -1;
            if (expected >= 0.0f) {
                EXPECT_FLOAT_EQ(clip.weight, expected) << clip.clip;
            }
        }
    }
}

TEST_F(AnimatorEvents, EventsReachEveryComponentThatDefinesThem) {
    // Besides its time and name an event can carry a float, an integer and a string. Both events
    // lie at 0.5 s, so one step raises them together.
    Animator& animator = Make(
        Single({"Swing", 1.0f, true, {{0.5f, "Hit", 2.5f, 7, "left"}, {0.5f, "Nobody"}}}), {"Hit"});
    std::vector<std::string> args;
    // Shares the list with the first listener, so one 'Hit' gives two notes, while the arguments
    // are gathered by this one alone.
    auto& second = animator.gameObject().AddComponent<Listener>(
        heard, std::vector<std::string>{"Hit"}, [&](Listener&, const OperationCall& call) {
            args.push_back(std::to_string(call.floatValue) + " " + std::to_string(call.intValue) +
                           " " + std::string(call.stringValue));
        });
    second.SetEnabled(false);  // a switched-off component still hears its events
    Step(1, 0.6f);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(args, std::vector<std::string>{"2.500000 7 left"});
    // An event that nobody defines is logged, but below warning level.
    EXPECT_EQ(engine().log().Count(platform::LogLevel::Warning), 0u);
    const char* unheard = "Animation event 'Nobody' reached no component that defines it";
    EXPECT_EQ(engine().log().Count(unheard), 1u);
    // The clip reaches 1.2 and then 1.8 s, passing 1.5 s, so the unheard event is raised a second
    // time without another log entry.
    Step(2, 0.6f);
    EXPECT_EQ(engine().log().Count(unheard), 1u) << "noted once";
}

// What a callback may do to its own animator in the middle of a tick's events.
TEST_F(AnimatorEvents, CallbacksMayUndoTheirAnimatorMidEvents) {
    struct Case {
        const char* what;
        std::function<void(Animator&)> act;
        // False where the act takes the object or its animator out of play, so the rest of the
        // tick's events are dropped. True where the animator lives on and the events already due
        // are still delivered.
        bool laterEventsHeard;
    };
    // Has no events of its own, so after the swap it adds nothing to the count.
    const auto other = Single({"Other", 1.0f, true, {}});
    const std::vector<Case> cases = {
        {"destroys the object", [&](Animator& a) { a.scene().Destroy(a.gameObject()); }, false},
        {"deactivates the object", [](Animator& a) { a.gameObject().SetActive(false); }, false},
        {"disables the animator", [](Animator& a) { a.SetEnabled(false); }, false},
        {"destroys the animator", [](Animator& a) { a.scene().Destroy(a); }, false},
        {"replaces the controller", [&](Animator& a) { a.SetController(other); }, true},
        {"plays another state", [](Animator& a) { a.Play("Swing", 0, 0.9f); }, true},
    };
    for (const Case& c : cases) {
        heard.clear();
        for (GameObject* previous : scene().FindAll("Figure")) {
            scene().Destroy(*previous);
        }
        Step(1);
        // The callback has to be handed over before the animator exists. It captures this pointer
        // by reference, and the pointer is set before the step that raises the events.
        Animator* self = nullptr;
        Animator& animator =
            Make(Single({"Swing", 1.0f, true, {{0.2f, "Act"}, {0.2f, "After"}, {0.4f, "After"}}}),
                 {"Act", "After"}, [&](Listener&, const OperationCall& call) {
                     if (call.name == "Act") {
                         c.act(*self);
                     }
                 });
        self = &animator;
        // One frame passes 0.2 and 0.4 s, so 'Act' runs with two more events due behind it.
        Step(1, 0.5f);
        // 'Act' itself is noted in all cases, hence 1 rather than 0 when the others are dropped.
        EXPECT_EQ(heard.size(), c.laterEventsHeard ? 3u : 1u) << c.what;
        Step(3, 0.5f);  // and later frames run on safely
    }
    for (GameObject* previous : scene().FindAll("Figure")) {
        scene().Destroy(*previous);
    }
    Step(1);
    // No animator may stay registered, whichever way it was disabled, replaced or destroyed.
    EXPECT_EQ(engine().animation().AnimatorCount(), 0u);
}

}  // namespace
