/*
 * Checks the animator by stepping a small engine and reading back its states, clip times, events
 * and pose. Most tests drive one two-state controller, Walk and Attack, through an object that
 * also carries a component counting the events its clips raise; the others build a controller for
 * the rule they check. Control runs from a parameter or a Play call, through a transition taken in
 * the next frame, to clip time that advances in the frames after that. Many steps last a sixteenth
 * of a second, so the expected times and weights can be worked out by hand.
 */
#include <gtest/gtest.h>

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

using platform::Animator;
using platform::AnimatorCondition;
using platform::AnimatorController;
using platform::AnimatorPose;
using platform::AnimatorTransition;
using platform::GameObject;
using platform::LogLevel;
using platform::Motion;
using testing_support::EngineTest;

namespace {

// A std::string copy of the any-state name, so that it can be passed as the source state of a
// transition.
const std::string Any(AnimatorController::AnyState);

// Walk ⇄ Attack on a trigger, back at the end of the strike; the strike hits halfway.
std::shared_ptr<AnimatorController> Monster() {
    // The parameters start at zero, so Walk stands still until a test sets Speed. Clip event times
    // are in seconds: 0.25 in the 0.5 s Strike is its halfway point.
    auto c = std::make_shared<AnimatorController>("Monster");
    c->AddTrigger("Attack");
    c->AddFloat("Speed");
    c->AddClip({"Walk", 1.0f, true, {{0.0f, "Step"}}});
    c->AddClip({"Strike", 0.5f, false, {{0.25f, "OnAttack"}}});
    c->AddLayer("Base Layer");
    // The last argument names the parameter that scales this state's playback: at Speed 0.5 the 1
    // s walk takes 2 s. Attack names none, so it plays at its own rate whatever Speed is.
    c->AddState(0, {"Walk", Motion::Clip("Walk"), 1.0f, "Speed"});
    c->AddState(0, {"Attack", Motion::Clip("Strike")});
    // With no fade given, the switch to Attack is complete in the frame that takes it, and the
    // strike begins to advance in the following frame.
    c->AddTransition(
        0, AnimatorTransition("Walk", "Attack").When(AnimatorCondition::Trigger("Attack")));
    // Exit time is a fraction of the state's length, so 1.0 is the end of the strike, while the
    // fade is in seconds: 0.25 s is four steps of a sixteenth.
    c->AddTransition(0, AnimatorTransition("Attack", "Walk").AtExitTime(1.0f).FadeOver(0.25f));
    return c;
}

class AnimatorTest : public EngineTest {
protected:
    // The counter goes on the same object as the animator, because clip events reach the
    // operations defined by components there. A test may call this several times; the counters
    // then add to the same hits and steps.
    Animator& Make(std::shared_ptr<const AnimatorController> controller) {
        GameObject& object = scene().CreateObject("Monster");
        Animator& animator = object.AddComponent<Animator>(std::move(controller));
        object.AddComponent<Counter>(hits, steps);
        return animator;
    }

    // Counts the strike's hit moments and notes the weights of the walk's steps.
    class Counter : public platform::Component {
    public:
        // The operation names must match the event names in the clips. Both handlers write to the
        // fixture's own members, so a test can read them without keeping hold of the component.
        Counter(int& hits, std::vector<float>& steps) {
            DefineOperation("OnAttack", [&hits](const platform::OperationCall&) { ++hits; });
            DefineOperation("Step", [&steps](const platform::OperationCall& call) {
                steps.push_back(call.weight);
            });
        }
    };

    int hits = 0;
    std::vector<float> steps;
};

constexpr float Sixteenth = 1.0f / 16.0f;  // exact in binary, so the frames below are exact

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatUsesIt) {
    Animator& animator = Make(Monster());
    animator.SetFloat("Speed", 1.0f);
    animator.SetTrigger("Attack");
    EXPECT_TRUE(animator.GetBool("Attack"));
    // One frame takes the transition and uses up the trigger. The strike is entered at time zero,
    // so its hit moment has not come yet.
    Step(1, Sixteenth);
    EXPECT_TRUE(animator.IsInState("Attack"));
    EXPECT_FALSE(animator.GetBool("Attack")) << "used up by Walk -> Attack";

    // Eight steps play the 0.5 s strike and four finish the 0.25 s fade, which leaves four in the
    // walk.
    Step(16, Sixteenth);  // the strike ends and fades back into the walk
    EXPECT_TRUE(animator.IsInState("Walk"));
    Step(16, Sixteenth);
    EXPECT_TRUE(animator.IsInState("Walk")) << "a used trigger does not strike again";
    EXPECT_EQ(hits, 1);

    // A trigger no transition can use yet waits for one.
    animator.SetTrigger("Attack");
    Step(1, Sixteenth);
    // Set again just after the first one was used up. Attack has no transition on this trigger, so
    // it stays set until the walk is current again.
    animator.SetTrigger("Attack");
    Step(4, Sixteenth);
    EXPECT_TRUE(animator.GetBool("Attack")) << "still set while the strike plays";
    // Four steps finish the strike and four the fade. The remaining twelve let the walk use the
    // waiting trigger and carry the new strike past its hit moment, which comes four steps in.
    // That makes three hits: one from before and two here.
    Step(20, Sixteenth);
    EXPECT_FALSE(animator.GetBool("Attack"));
    EXPECT_EQ(hits, 3);

    animator.SetTrigger("Attack");
    // Resetting before the next frame withdraws the request, so the transition finds nothing to
    // use.
    animator.ResetTrigger("Attack");
    Step(1, Sixteenth);
    EXPECT_TRUE(animator.IsInState("Walk"));
}

// A trigger may be cleared only after each layer has had its chance to use it. If the first layer
// cleared it on taking its transition, the other two would stay in Idle.
TEST_F(AnimatorTest, EveryLayerAnswersTheSameTrigger) {
    auto c = std::make_shared<AnimatorController>("Figure");
    c->AddTrigger("Die");
    c->AddClip({"Idle", 1.0f, true, {}});
    c->AddClip({"Fall", 1.0f, false, {}});
    for (const char* layer : {"Base Layer", "Pistol Layer", "Rifle Layer"}) {
        const int index = c->AddLayer(layer);
        c->AddState(index, {"Idle", Motion::Clip("Idle")});
        c->AddState(index, {"Dead", Motion::Clip("Fall")});
        c->AddTransition(
            index,
            AnimatorTransition(Any, "Dead").When(AnimatorCondition::Trigger("Die")).FadeOver(0.1f));
    }
    Animator& animator = Make(c);
    animator.SetTrigger("Die");
    // One short frame leaves the 0.1 s fade under way, so Dead is still the next state and not the
    // current one.
    Step(1);
    for (int layer = 0; layer < 3; ++layer) {
        EXPECT_TRUE(animator.IsInTransition(layer)) << layer;
        EXPECT_EQ(animator.GetNextStateName(layer), "Dead") << layer;
    }
    EXPECT_FALSE(animator.GetBool("Die"));
    Step(10);
    for (int layer = 0; layer < 3; ++layer) {
        EXPECT_TRUE(animator.IsInState("Dead", layer)) << layer;
    }
    // Dead is now current in the three layers, and the any-state transition also applies to Dead
    // itself. Taking it again would restart the fall.
    animator.SetTrigger("Die");
    Step(1);
    EXPECT_FALSE(animator.IsInTransition(0))
        << "an any-state transition does not restart its state";
}

TEST_F(AnimatorTest, TransitionsTakeOnlyWhenAllConditionsHold) {
    // One row of the table: the transition's conditions, the parameters written before the frame,
    // and whether state B must be reached.
    struct Case {
        std::vector<AnimatorCondition> conditions;
        std::function<void(Animator&)> set;
        bool taken;
    };
    using C = AnimatorCondition;
    // Both comparisons are strict, so a Speed of exactly 0.1 is neither greater nor less than 0.1.
    // Greater also works on an integer, an unset bool counts as false, and in the last two rows
    // IsMoving alone is not enough until Speed passes 1.0 as well.
    const std::vector<Case> cases = {
        {{C::Greater("Speed", 0.1f)}, [](Animator& a) { a.SetFloat("Speed", 0.1f); }, false},
        {{C::Greater("Speed", 0.1f)}, [](Animator& a) { a.SetFloat("Speed", 0.2f); }, true},
        {{C::Less("Speed", 0.1f)}, [](Animator& a) { a.SetFloat("Speed", 0.05f); }, true},
        {{C::Less("Speed", 0.1f)}, [](Animator& a) { a.SetFloat("Speed", 0.1f); }, false},
        {{C::Equals("Phase", 2)}, [](Animator& a) { a.SetInteger("Phase", 2); }, true},
        {{C::Equals("Phase", 2)}, [](Animator& a) { a.SetInteger("Phase", 3); }, false},
        {{C::NotEqual("Phase", 2)}, [](Animator& a) { a.SetInteger("Phase", 3); }, true},
        {{C::Greater("Phase", 1)}, [](Animator& a) { a.SetInteger("Phase", 2); }, true},
        {{C::If("IsMoving")}, [](Animator& a) { a.SetBool("IsMoving", true); }, true},
        {{C::IfNot("IsMoving")}, [](Animator& a) { a.SetBool("IsMoving", true); }, false},
        {{C::IfNot("IsMoving")}, [](Animator&) {}, true},
        {{C::If("IsMoving"), C::Greater("Speed", 1.0f)},
         [](Animator& a) { a.SetBool("IsMoving", true); },
         false},
        {{C::If("IsMoving"), C::Greater("Speed", 1.0f)},
         [](Animator& a) {
             a.SetBool("IsMoving", true);
             a.SetFloat("Speed", 1.5f);
         },
         true},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Each case gets a new controller and object, so no parameter value carries over from the
        // row before.
        auto c = std::make_shared<AnimatorController>("Case");
        c->AddFloat("Speed");
        c->AddInteger("Phase");
        c->AddBool("IsMoving");
        c->AddClip({"Loop", 1.0f, true, {}});
        c->AddLayer("Base Layer");
        c->AddState(0, {"A", Motion::Clip("Loop")});
        c->AddState(0, {"B", Motion::Clip("Loop")});
        AnimatorTransition transition("A", "B");
        transition.conditions = cases[i].conditions;
        c->AddTransition(0, transition);
        Animator& animator = Make(c);
        cases[i].set(animator);
        Step(1);
        // The transition has no fade, so one frame is enough for B to be current when the
        // conditions hold.
        EXPECT_EQ(animator.IsInState("B"), cases[i].taken) << "case " << i;
    }
}

TEST_F(AnimatorTest, ExitTimeStartsACrossFadeThatThePoseShows) {
    Animator& animator = Make(Monster());
    animator.SetFloat("Speed", 1.0f);
    animator.SetTrigger("Attack");
    Step(1, Sixteenth);  // enters the 0.5 s strike
    // Seven sixteenths are 0.4375 s, and 0.4375 / 0.5 gives 0.875. The frame that entered the
    // strike adds nothing to its time.
    Step(7, Sixteenth);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_FLOAT_EQ(animator.GetCurrentStateNormalizedTime(), 0.875f);
    EXPECT_EQ(hits, 1) << "the hit moment, halfway through";
    Step(1, Sixteenth);  // the end: the 0.25 s cross-fade to the walk begins
    EXPECT_TRUE(animator.IsInTransition());
    // Drops the steps noted so far, so the list below holds just what the next frame raises.
    steps.clear();
    // One sixteenth into a 0.25 s fade gives a weight of 0.25. Events carry the weight of their
    // clip at that moment, so a listener can tell a clip that is barely heard from one in full
    // play.
    Step(1, Sixteenth);
    EXPECT_EQ(steps, std::vector<float>{0.25f}) << "the walk's first step, a quarter faded in";

    EXPECT_TRUE(animator.IsInState("Attack")) << "the state fading out is still current";
    EXPECT_EQ(animator.GetNextStateName(), "Walk");
    const AnimatorPose& pose = animator.pose();
    ASSERT_EQ(pose.layers.size(), 1u);
    const platform::AnimatorPoseLayer& layer = pose.layers[0];
    EXPECT_EQ(layer.state, "Attack");
    EXPECT_EQ(layer.nextState, "Walk");
    EXPECT_FLOAT_EQ(layer.fade, 0.25f);
    ASSERT_EQ(layer.clipCount, 2u);
    // During a fade the layer lists the outgoing clip first and the incoming one second, and their
    // weights add up to 1. The walk's phase is 0.0625 because it has played one sixteenth of its 1
    // s.
    const auto clips = pose.Clips(layer);
    EXPECT_EQ(clips[0].clip, "Strike");
    EXPECT_FLOAT_EQ(clips[0].weight, 0.75f);
    EXPECT_FLOAT_EQ(clips[0].phase, 1.0f) << "a finished clip holds its last frame";
    EXPECT_EQ(clips[1].clip, "Walk");
    EXPECT_EQ(clips[1].state, "Walk");
    EXPECT_FLOAT_EQ(clips[1].weight, 0.25f);
    EXPECT_FLOAT_EQ(clips[1].phase, 0.0625f);

    // With the step above, these make four sixteenths, the whole 0.25 s fade. Only the walk is
    // left, at full weight.
    Step(3, Sixteenth);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_TRUE(animator.IsInState("Walk"));
    ASSERT_EQ(animator.pose().layers[0].clipCount, 1u);
    EXPECT_EQ(animator.pose().clips[0].weight, 1.0f);
}

TEST_F(AnimatorTest, SpeedParameterAndAnimatorSpeedScalePlayback) {
    Animator& animator = Make(Monster());
    animator.SetFloat("Speed", 0.5f);
    // Half a second at rate 0.5 plays 0.25 s of the 1 s walk.
    Step(8, Sixteenth);
    EXPECT_FLOAT_EQ(animator.GetCurrentStateNormalizedTime(), 0.25f);
    animator.SetSpeed(2.0f);
    // The two rates multiply: 0.5 s x 0.5 x 2 adds 0.5 to the 0.25 already played. A parameter of
    // zero then holds the state still, whatever the animator's own speed.
    Step(8, Sixteenth);
    EXPECT_FLOAT_EQ(animator.GetCurrentStateNormalizedTime(), 0.75f);
    animator.SetFloat("Speed", 0.0f);
    Step(8, Sixteenth);
    EXPECT_FLOAT_EQ(animator.GetCurrentStateNormalizedTime(), 0.75f);
    animator.SetSpeed(-1.0f);
    EXPECT_EQ(animator.speed(), 2.0f) << "a negative rate is refused";
}

TEST_F(AnimatorTest, LayerWeightsAreSetAndReadByTheIndexOfTheirName) {
    auto c = std::make_shared<AnimatorController>("Figure");
    c->AddClip({"Hold", 1.0f, true, {{0.0f, "Grip"}}});
    const std::vector<std::pair<const char*, float>> layers = {{"Base Layer", 1.0f},
                                                               {"Pistol Layer", 0.0f},
                                                               {"Rifle Layer", 0.0f},
                                                               {"Without Weapon Layer", 1.0f}};
    for (const auto& [name, weight] : layers) {
        const int index = c->AddLayer(name, weight);
        // The base layer keeps its index but gets no state, to check that an empty layer does no
        // harm and shows no clips in the pose.
        if (index > 0) {
            c->AddState(index, {"Pose", Motion::Clip("Hold")});
        }
    }
    GameObject& object = scene().CreateObject("Figure");
    Animator& animator = object.AddComponent<Animator>(c);
    std::vector<std::string> grips;
    auto& listener = object.AddComponent<testing_support::Recorder>(journal, "figure");
    // The note joins the clip name and the weight; std::to_string writes six decimals, hence
    // "1.000000" below.
    listener.DefineOperation("Grip", [&](const platform::OperationCall& call) {
        grips.push_back(std::string(call.clip) + " " + std::to_string(call.weight));
    });

    const int pistol = animator.GetLayerIndex("Pistol Layer");
    const int rifle = animator.GetLayerIndex("Rifle Layer");
    const int empty = animator.GetLayerIndex("Without Weapon Layer");
    EXPECT_EQ(pistol, 1);
    EXPECT_EQ(rifle, 2);
    EXPECT_EQ(empty, 3);
    // An unknown name gives -1, which callers can tell apart from index 0, the base layer.
    EXPECT_EQ(animator.GetLayerIndex("Shotgun Layer"), -1);
    EXPECT_EQ(animator.GetLayerName(rifle), "Rifle Layer");
    EXPECT_EQ(animator.GetLayerWeight(pistol), 0.0f);
    EXPECT_EQ(animator.GetLayerWeight(empty), 1.0f);

    // Only the layer with weight raises its events, at the clip's own weight.
    Step(1);
    EXPECT_EQ(grips, std::vector<std::string>{"Hold 1.000000"});

    animator.SetLayerWeight(empty, 0.0f);
    animator.SetLayerWeight(rifle, 1.0f);
    EXPECT_EQ(animator.GetLayerWeight(empty), 0.0f);
    EXPECT_EQ(animator.GetLayerWeight(rifle), 1.0f);
    // Weights are held within 0 to 1: 1.7 is stored as 1 and -0.5 as 0.
    animator.SetLayerWeight(pistol, 1.7f);
    EXPECT_EQ(animator.GetLayerWeight(pistol), 1.0f);
    animator.SetLayerWeight(pistol, -0.5f);
    EXPECT_EQ(animator.GetLayerWeight(pistol), 0.0f);
    // No frame runs between the weight changes and this read, so the pose must show new weights at
    // once.
    const AnimatorPose& pose = animator.pose();
    ASSERT_EQ(pose.layers.size(), 4u);
    EXPECT_EQ(pose.layers[2].name, "Rifle Layer");
    EXPECT_EQ(pose.layers[2].weight, 1.0f);
    EXPECT_EQ(pose.layers[3].weight, 0.0f);
    EXPECT_EQ(pose.layers[0].clipCount, 0u) << "a layer without states plays nothing";

    // A layer that is not there: one warning, nothing changes.
    animator.SetLayerWeight(-1, 1.0f);
    animator.SetLayerWeight(-1, 1.0f);
    // Reading the weight of a layer that does not exist gives zero instead of failing. The warning
    // count below covers the whole test, not just these calls.
    EXPECT_EQ(animator.GetLayerWeight(9), 0.0f);
    EXPECT_EQ(engine().log().Count(LogLevel::Warning), 2u);
}

TEST_F(AnimatorTest, UnknownParametersWarnOncePerNameAndAreIgnored) {
    Animator& animator = Make(Monster());
    // Three rounds make four different mistakes: an unknown name, an unknown id, a float used as a
    // trigger and an unknown state. Warning once for each gives 4 and not 12, so a mistake
    // repeated every frame cannot flood the log.
    for (int i = 0; i < 3; ++i) {
        animator.SetFloat("Velocity", 2.0f);
        animator.SetFloat(Animator::StringToHash("Velocity Y"), 2.0f);
        animator.SetTrigger("Speed");  // a float, not a trigger
        animator.Play("Fly");
    }
    EXPECT_EQ(animator.GetFloat("Velocity"), 0.0f);
    EXPECT_EQ(animator.GetFloat("Speed"), 0.0f);
    EXPECT_EQ(engine().log().Count(LogLevel::Warning), 4u);
    EXPECT_TRUE(engine().log().Contains(
        "Animator controller 'Monster' has no parameter 'Velocity'; ignored"));

    // The id and the name reach the same parameter.
    animator.SetFloat(Animator::StringToHash("Speed"), 0.5f);
    EXPECT_EQ(animator.GetFloat("Speed"), 0.5f);
    EXPECT_TRUE(animator.HasParameter(Animator::StringToHash("Attack")));
    // Ids are made from the exact spelling, so a different case is a different parameter.
    EXPECT_FALSE(animator.HasParameter(Animator::StringToHash("attack")));

    GameObject& bare = scene().CreateObject("Bare");
    // An animator without a controller must accept the same calls: reads give an empty state name
    // and index -1, and repeated writes do not add a warning each time.
    Animator& none = bare.AddComponent<Animator>();
    none.SetBool("IsMoving", true);
    none.SetBool("IsMoving", true);
    EXPECT_EQ(none.GetCurrentStateName(), "");
    EXPECT_EQ(none.GetLayerIndex("Base Layer"), -1);
    Step(2);
    EXPECT_EQ(engine().log().Count(LogLevel::Warning), 6u);  // + the controller, + layer 0
}

TEST_F(AnimatorTest, OnlyActiveEnabledAnimatorsAdvance) {
    Animator& animator = Make(Monster());
    animator.SetFloat("Speed", 1.0f);
    // Four sixteenths at full speed are a quarter of the 1 s walk. The later expectations go up by
    // 0.25 only for the spans in which the animator is active and time runs.
    Step(4, Sixteenth);
    EXPECT_EQ(engine().animation().AnimatorCount(), 1u);

    animator.SetEnabled(false);
    Step(4, Sixteenth);
    EXPECT_FLOAT_EQ(animator.GetCurrentStateNormalizedTime(), 0.25f);
    // A disabled animator leaves the engine's count altogether, and enabling it must put it back
    // with its clip time unchanged.
    EXPECT_EQ(engine().animation().AnimatorCount(), 0u);
    animator.SetEnabled(true);
    Step(4, Sixteenth);
    EXPECT_FLOAT_EQ(animator.GetCurrentStateNormalizedTime(), 0.5f) << "resumes where it was";

    animator.gameObject().SetActive(false);
    Step(4, Sixteenth);
    EXPECT_FLOAT_EQ(animator.GetCurrentStateNormalizedTime(), 0.5f);
    animator.gameObject().SetActive(true);
    Step(4, Sixteenth);
    EXPECT_FLOAT_EQ(animator.GetCurrentStateNormalizedTime(), 0.75f);

    engine().time().SetTimeScale(0.0f, "test");
    Step(4, Sixteenth);
    EXPECT_FLOAT_EQ(animator.GetCurrentStateNormalizedTime(), 0.75f) << "paused with the game";
    engine().time().SetTimeScale(1.0f, "test");

    scene().Destroy(animator.gameObject());
    // The count is read after a frame has run, which gives the destruction time to take effect.
    Step(1);
    EXPECT_EQ(engine().animation().AnimatorCount(), 0u);
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndAdvancesFromTheNextFrame) {
    Animator& animator = Make(Monster());
    // The last argument is a fraction of the state's length, so 0.4 starts the strike at 0.2 s.
    // State, time and pose are checked before any Step, because Play must not wait for a frame.
    animator.Play("Attack", 0, 0.4f);
    EXPECT_TRUE(animator.IsInState("Attack"));
    EXPECT_FLOAT_EQ(animator.GetCurrentStateNormalizedTime(), 0.4f);
    EXPECT_EQ(animator.pose().layers[0].state, "Attack");
    Step(1, Sixteenth);
    // A sixteenth of a second is 0.125 of the 0.5 s strike, and 0.4 + 0.125 = 0.525.
    EXPECT_FLOAT_EQ(animator.GetCurrentStateNormalizedTime(), 0.525f);
    EXPECT_EQ(hits, 1) << "passed the hit moment at 0.5";
}

// Parameters written in an update act in the same frame, and events come before late updates.
TEST_F(AnimatorTest, RunsBetweenUpdatesAndLateUpdates) {
    // Writes the trigger in its first update and notes the current state in each late update. The
    // order of its notes shows where the animator runs within a frame.
    class Driver : public platform::Component {
    public:
        Driver(Animator& animator, std::vector<std::string>& notes)
            : animator_(animator), notes_(notes) {
            DefineOperation("OnAttack",
                            [this](const platform::OperationCall&) { notes_.push_back("hit"); });
        }

    protected:
        void OnUpdate() override {
            // Sent once, so the second frame plays the strike without leaving another trigger
            // waiting.
            if (!sent_) {
                sent_ = true;
                animator_.SetTrigger("Attack");
            }
        }
        void OnLateUpdate() override { notes_.push_back(animator_.GetCurrentStateName()); }

    private:
        Animator& animator_;
        std::vector<std::string>& notes_;
        bool sent_ = false;
    };
    Animator& animator = Make(Monster());
    animator.Play("Walk");
    animator.gameObject().AddComponent<Driver>(animator, journal);
    // In the first frame the trigger set in the update is used before the late update, which notes
    // Attack. The second plays 0.3 s of the strike, passing the hit at 0.25 s but not the end at
    // 0.5 s, so the hit is noted before the second Attack.
    Step(2, 0.3f);
    EXPECT_EQ(journal, (std::vector<std::string>{"Attack", "hit", "Attack"}));
}

}  // namespace
