/*
 * Checks that a controller refuses inconsistent data as it is being built, that names are resolved
 * to indices, and that motions turn parameter values into clip weights. The rejection table starts
 * each case from a fresh valid controller and makes one faulty call, which must throw an exception
 * naming the controller and the fault. The later tests build valid data and read it back. The
 * blend tests call the motion directly, with no controller or animator involved.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"

using platform::AnimationClip;
using platform::AnimatorCondition;
using platform::AnimatorController;
using platform::AnimatorState;
using platform::AnimatorTransition;
using platform::BlendChild;
using platform::Motion;
using platform::Vec2;

namespace {

// A small valid controller that each bad case below extends.
AnimatorController Base() {
    // Order matters here: clips come before the states that play them, and the layer before its
    // states. The indices are relied on below: Speed is parameter 1, Walk is state 0 and Attack is
    // state 1 of layer 0.
    AnimatorController c("Monster");
    c.AddBool("IsMoving");
    c.AddFloat("Speed");
    c.AddTrigger("Attack");
    c.AddClip({"Walk", 1.0f, true, {}});
    c.AddClip({"Strike", 0.8f, false, {{0.4f, "OnAttack"}}});
    c.AddLayer("Base Layer");
    c.AddState(0, {"Walk", Motion::Clip("Walk")});
    c.AddState(0, {"Attack", Motion::Clip("Strike")});
    return c;
}

TEST(AnimatorController, RejectsBadDataNamingWhatIsWrong) {
    struct Case {
        const char* what;
        std::function<void(AnimatorController&)> build;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"parameter twice", [](auto& c) { c.AddFloat("Speed"); }, "'Speed' is added twice"},
        {"clip of no length",
         [](auto& c) {
             c.AddClip({"Idle", 0.0f, true, {}});
         },
         "'Idle' needs a length"},
        {"event past the end",
         [](auto& c) {
             // The event at 0.6 s lies beyond the clip's 0.5 s.
             c.AddClip({"Hit", 0.5f, false, {{0.6f, "OnHit"}}});
         },
         "event 'OnHit' of clip 'Hit'"},
        {"state plays unknown clip",
         [](auto& c) {
             // Base has no clip 'Run', so the state is refused when it is added, not later at
             // playback.
             c.AddState(0, {"Run", Motion::Clip("Run")});
         },
         "plays clip 'Run'"},
        {"blend on a bool",
         [](auto& c) {
             c.AddState(0, {"Move", Motion::Blend1D("IsMoving", {{"Walk", 0.0f}})});
         },
         "'IsMoving' to be a float, not a bool"},
        {"two clips at one threshold",
         [](auto& c) {
             c.AddState(0, {"Move", Motion::Blend1D("Speed", {{"Walk", 1.0f}, {"Strike", 1.0f}})});
         },
         "two clips at blend threshold"},
        {"state twice",
         [](auto& c) {
             c.AddState(0, {"Walk", Motion::Clip("Walk")});
         },
         "state 'Walk' of layer 'Base Layer' is added twice"},
        {"state on a missing layer",
         [](auto& c) {
             // Base has one layer, index 0. The clip is valid, so the layer index is the only
             // fault.
             c.AddState(3, {"X", Motion::Clip("Walk")});
         },
         "no layer 3"},
        {"transition to unknown state",
         [](auto& c) { c.AddTransition(0, AnimatorTransition("Walk", "Die").AtExitTime(1.0f)); },
         "'Walk' -> 'Die' of layer 'Base Layer' leads to a state that is not added"},
        {"transition on unknown parameter",
         [](auto& c) {
             // The target state Attack exists, which leaves the unknown parameter as the reason
             // for the refusal.
             c.AddTransition(0,
                             AnimatorTransition(std::string(AnimatorController::AnyState), "Attack")
                                 .When(AnimatorCondition::Trigger("Atack")));
         },
         "tests parameter 'Atack'"},
        {"IfNot on a trigger",
         [](auto& c) {
             c.AddTransition(
                 0, AnimatorTransition("Walk", "Attack").When(AnimatorCondition::IfNot("Attack")));
         },
         "tests trigger 'Attack'"},
        {"Equals on a float",
         [](auto& c) {
             c.AddTransition(
                 0,
                 AnimatorTransition("Walk", "Attack").When(AnimatorCondition::Equals("Speed", 1)));
         },
         "tests float 'Speed'"},
        {"transition that would always fire",
         [](auto& c) { c.AddTransition(0, AnimatorTransition("Walk", "Attack")); },
         "needs a condition or an exit time"},
        {"negative cross-fade",
         [](auto& c) {
             // The exit time gives this transition a valid reason to fire, so the negative
             // duration is what gets reported.
             c.AddTransition(0,
                             AnimatorTransition("Walk", "Attack").AtExitTime(1.0f).FadeOver(-0.1f));
         },
         "needs a duration of 0 or more"},
        {"layer weight above 1", [](auto& c) { c.AddLayer("Upper", 1.5f); },
         "'Upper' needs a default weight in 0..1"},
    };
    for (const Case& bad : cases) {
        // A new controller per case keeps whatever an earlier bad call did from affecting the next
        // one.
        AnimatorController c = Base();
        try {
            bad.build(c);
            // Reached only when the bad call returned without throwing. An exception of another
            // type is not caught below and fails the test too.
            ADD_FAILURE() << bad.what << ": accepted";
        } catch (const std::invalid_argument& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find("AnimatorController 'Monster'"), std::string::npos) << text;
            EXPECT_NE(text.find(bad.message), std::string::npos) << bad.what << ": " << text;
        }
    }
}

TEST(AnimatorController, ResolvesNamesAndKeepsEventsInTimeOrder) {
    AnimatorController c = Base();
    // The events are given latest first on purpose. The returned index is used below to find the
    // clip again.
    const int clip = c.AddClip({"Run", 0.6f, true, {{0.5f, "Footstep"}, {0.2f, "Footstep"}}});
    c.AddState(0, {"Run", Motion::Clip("Run")});
    c.AddTransition(0, AnimatorTransition("Walk", "Run")
                           .When(AnimatorCondition::Greater("Speed", 3.0f))
                           .FadeOver(0.2f));
    c.SetDefaultState(0, "Attack");

    // The 0.2 s event was given second but must now be at the front.
    EXPECT_EQ(c.clips()[static_cast<std::size_t>(clip)].events.front().time, 0.2f);
    const platform::AnimatorLayer& layer = c.layers()[0];
    EXPECT_EQ(layer.defaultState, layer.FindState("Attack"));
    EXPECT_EQ(layer.FindState(AnimatorController::StringToHash("Run")), 2);
    // A transition is stored with the state it leaves, so the one from Walk is found under state
    // 0.
    const AnimatorTransition& t = layer.states[0].transitions.at(0);
    // Run was added after Walk and Attack, hence index 2.
    EXPECT_EQ(t.toIndex, 2);
    EXPECT_EQ(t.conditions[0].parameterIndex, c.FindParameter("Speed"));
    EXPECT_EQ(c.FindParameter(AnimatorController::StringToHash("Speed")), 1);
    EXPECT_EQ(c.FindLayer("Rifle Layer"), -1);
}

TEST(AnimatorMotion, BlendWeightsFollowTheParameters) {
    const Motion line = Motion::Blend1D("Speed", {{"Idle", 0.0f}, {"Walk", 2.0f}, {"Run", 6.0f}});
    // Children as resolved by a controller: ascending thresholds.
    struct Case {
        float x;
        std::vector<float> expected;
    };
    // Between two thresholds the weights are linear: x 5 lies (5 - 2) / (6 - 2) = 0.75 of the way
    // from Walk to Run. Outside the range the nearest end clip plays alone, and NaN falls back to
    // the first clip.
    const std::vector<Case> cases = {
        {-1.0f, {1, 0, 0}},        {0.0f, {1, 0, 0}}, {1.0f, {0.5f, 0.5f, 0}},    {2.0f, {0, 1, 0}},
        {5.0f, {0, 0.25f, 0.75f}}, {9.0f, {0, 0, 1}}, {std::nanf(""), {1, 0, 0}},
    };
    std::vector<float> weights;
    for (const Case& c : cases) {
        line.ComputeWeights(c.x, 0.0f, weights);
        // Stops the test before the loop could index past a result of the wrong size.
        ASSERT_EQ(weights.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(weights[i], c.expected[i], 1e-6f) << "x " << c.x << " child " << i;
        }
    }

    const Motion plane = Motion::Blend2D("Velocity X", "Velocity Z",
                                         {{"Idle", Vec2{0, 0}},
                                          {"Forward", Vec2{0, 2}},
                                          {"Back", Vec2{0, -2}},
                                          {"Right", Vec2{2, 0}},
                                          {"Left", Vec2{-2, 0}}});
    // Covers clip points, points between them and one outside them, (5, -4). Weights must stay
    // non-negative and sum to 1 throughout.
    const std::vector<Vec2> points = {{0, 0}, {0, 2}, {1, 1}, {-0.7f, 1.3f}, {5, -4}, {0.3f, 0}};
    for (const Vec2 p : points) {
        // The vector still holds the three weights of the 1D blend at first, so the call has to
        // resize and overwrite it.
        plane.ComputeWeights(p.x, p.y, weights);
        float sum = 0.0f;
        for (const float w : weights) {
            EXPECT_GE(w, 0.0f);
            sum += w;
        }
        EXPECT_NEAR(sum, 1.0f, 1e-5f) << p.x << ", " << p.y;
    }
    plane.ComputeWeights(0.0f, 2.0f, weights);
    EXPECT_EQ(weights[1], 1.0f) << "on a clip's point, that clip alone";
    // (1, 1) is equally far from (0, 2) and (2, 0), so children 1 and 3 must match, while Back and
    // Left get exactly nothing.
    plane.ComputeWeights(1.0f, 1.0f, weights);
    EXPECT_NEAR(weights[1], weights[3], 1e-6f) << "halfway between forward and right";
    EXPECT_EQ(weights[2], 0.0f);
    EXPECT_EQ(weights[4], 0.0f);
}

}  // namespace
