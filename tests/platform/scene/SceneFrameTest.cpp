/*
 * Steps a scene through whole frames and compares what ran with the exact order expected. Small
 * components append a line per step to the fixture's journal, which they hold by reference, so one
 * vector shows the order across objects, routines and tweens. Within a frame the tests pin updates
 * first, then routines, then tweens, then late updates, with components taken in creation order
 * inside a step. Further tests switch components while the updates are being walked, throw from a
 * step, and count delayed destruction in frames.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "support/EngineFixture.h"

using platform::Component;
using platform::GameObject;
using platform::Handle;
using testing_support::EngineTest;
using Journal = std::vector<std::string>;

namespace {

std::string At(const std::string& what, std::uint64_t frame) {
    return what + "@" + std::to_string(frame);
}

// Has no steps of its own, so it must leave no trace in the journal.
class Plain : public Component {};

// Every-frame steps reached in the ways a type can come by them.
class Updater : public Component {
public:
    explicit Updater(Journal& journal) : journal_(journal) {}

protected:
    // The object's name leads the line, so several updaters can be told apart in one journal.
    void OnUpdate() override { journal_.push_back(gameObject().name() + ":OnUpdate"); }
    Journal& journal_;
};

// Its update sits one level up: a search of the class's own members alone would miss it.
class InheritsItsUpdate : public Updater {
public:
    using Updater::Updater;
};

class PrivateSteps : public Component {
public:
    explicit PrivateSteps(Journal& journal) : journal_(journal) {}

private:
    // A private override still runs when called through the base, because C++ checks access on the
    // static type at the call.
    void OnUpdate() override { journal_.push_back(gameObject().name() + ":OnUpdate"); }
    void OnLateUpdate() override { journal_.push_back(gameObject().name() + ":OnLateUpdate"); }
    Journal& journal_;
};

class FinalLateUpdater final : public Component {
public:
    explicit FinalLateUpdater(Journal& journal) : journal_(journal) {}

protected:
    void OnLateUpdate() override { journal_.push_back(gameObject().name() + ":OnLateUpdate"); }

private:
    Journal& journal_;
};

class Thrower : public Component {
public:
    explicit Thrower(Journal& journal) : journal_(journal) {}

protected:
    void OnUpdate() override {
        // Written before the throw, so the journal proves that the update was entered.
        journal_.emplace_back("thrower:OnUpdate");
        throw std::runtime_error("boom");
    }
    // Does not throw: its line shows that a failed update does not cost the component its late
    // update.
    void OnLateUpdate() override { journal_.emplace_back("thrower:OnLateUpdate"); }

private:
    Journal& journal_;
};

// Notes the first frame in which each of its steps sees the flag set.
class Watcher : public Component {
public:
    // The flag is held by reference, so a change made after construction is seen here.
    Watcher(Journal& journal, const bool& flag) : journal_(journal), flag_(flag) {}

protected:
    void OnUpdate() override { Note(sawInUpdate_, "update"); }
    void OnLateUpdate() override { Note(sawInLateUpdate_, "late update"); }

private:
    void Note(bool& seen, const char* step) {
        // Each step passes its own seen flag, so it writes one line at most although the watched
        // flag stays true.
        if (flag_ && !seen) {
            seen = true;
            journal_.push_back(At(step, scene().time().FrameCount()));
        }
    }
    Journal& journal_;
    const bool& flag_;
    bool sawInUpdate_ = false;
    bool sawInLateUpdate_ = false;
};

// In its update of the first frame switches the others off, in the second on again.
class Switcher : public Component {
public:
    explicit Switcher(Journal& journal) : journal_(journal) {}
    // Filled in after construction, since one of the components to switch is created later than
    // the switcher.
    std::vector<Component*> others;

protected:
    void OnUpdate() override {
        journal_.emplace_back("switch:OnUpdate");
        const std::uint64_t frame = scene().time().FrameCount();
        for (Component* other : others) {
            if (frame == 1 || frame == 2) {
                // Frame 1 passes false and frame 2 passes true; from frame 3 on nothing is
                // touched.
                other->SetEnabled(frame == 2);
            }
        }
    }

private:
    Journal& journal_;
};

// The parameters are references and the coroutine keeps them as such, so journal, flag and time
// must outlive the routine. The flag is read once per resumption; if it is already set at the
// start, the routine finishes without waiting.
platform::Routine WaitFor(Journal& journal, const bool& flag, const platform::Time& time) {
    while (!flag) {
        co_await platform::WaitForNextFrame{};
    }
    journal.push_back(At("routine", time.FrameCount()));
}

}  // namespace

class SceneFrame : public EngineTest {};

TEST_F(SceneFrame, EveryFrameStepsReachEachTypeThatHasThemInCreationOrder) {
    // The steps are found from the type: through a base, when private, on a final type.
    scene().CreateObject("a").AddComponent<InheritsItsUpdate>(journal);
    scene().CreateObject("b").AddComponent<Plain>();
    scene().CreateObject("c").AddComponent<PrivateSteps>(journal);
    scene().CreateObject("d").AddComponent<FinalLateUpdater>(journal);
    scene().CreateObject("e").AddComponent<Updater>(journal);
    Step();
    EXPECT_EQ(journal, (Journal{"a:OnUpdate", "c:OnUpdate", "e:OnUpdate", "c:OnLateUpdate",
                                "d:OnLateUpdate"}));
}

TEST_F(SceneFrame, ASwitchDuringTheUpdatesCountsWhereTheWalkHasNotPassedYet) {
    auto& before = scene().CreateObject("a").AddComponent<Updater>(journal);
    auto& switcher = scene().CreateObject("switch").AddComponent<Switcher>(journal);
    auto& after = scene().CreateObject("c").AddComponent<Updater>(journal);
    scene().CreateObject("d").AddComponent<Updater>(journal);
    // One target lies before the switcher in creation order and one behind it, which gives the two
    // cases to compare.
    switcher.others = {&before, &after};
    // Frame 1 switches both off: the later one misses its update. Frame 2 switches them on: the
    // later one is updated, the earlier one not until frame 3, back in its place.
    Step(3);
    // Object d is never switched and runs in all three frames, which shows that the changes around
    // it do not make the walk skip or repeat a neighbour.
    EXPECT_EQ(journal, (Journal{"a:OnUpdate", "switch:OnUpdate", "d:OnUpdate",  // frame 1
                                "switch:OnUpdate", "c:OnUpdate", "d:OnUpdate",  // frame 2
                                "a:OnUpdate", "switch:OnUpdate", "c:OnUpdate", "d:OnUpdate"}));
}

TEST_F(SceneFrame, AFailingStepEndsOnlyItselfAndIsLoggedWithItsPlace) {
    ExpectErrors();
    scene().CreateObject("first").AddComponent<Updater>(journal);
    scene().CreateObject("bad").AddComponent<Thrower>(journal);
    scene().CreateObject("last").AddComponent<Updater>(journal);
    // The second frame shows that a component which threw once is still updated afterwards.
    Step(2);
    const Journal frame = {"first:OnUpdate", "thrower:OnUpdate", "last:OnUpdate",
                           "thrower:OnLateUpdate"};
    Journal twice = frame;
    twice.insert(twice.end(), frame.begin(), frame.end());
    EXPECT_EQ(journal, twice);
    // The logged text joins the class name without its namespace, the step, the object's name and
    // the exception's message.
    EXPECT_EQ(engine().log().Count("Thrower.OnUpdate on 'bad': boom"), 2u);
    // One error per frame over two frames; the other steps add none.
    EXPECT_EQ(engine().log().Count(platform::LogLevel::Error), 2u);
}

TEST_F(SceneFrame, DelayOfWholeFramesDestroysOnTheFrameItFallsDue) {
    // Scaled time sums float frame times; the delays below are what a caller would write.
    for (const int startFrame : {0, 100}) {
        // Brings the frame counter to startFrame. The cast keeps the subtraction signed. The first
        // pass walks 30 frames, so from a counter of 30 the second steps 100 - 30 = 70 more.
        Step(startFrame - static_cast<int>(engine().time().FrameCount()));
        struct Target {
            int frames;
            Handle<platform::Object> handle;
        };
        std::vector<Target> targets;
        for (const int frames : {1, 3, 7, 30}) {
            GameObject& byProduct = scene().CreateObject("product");
            // Product and quotient can round to slightly different floats, yet both have to fall
            // due on the same frame.
            scene().Destroy(byProduct, static_cast<float>(frames) * FrameTime);
            targets.push_back({frames, Handle<platform::Object>(&byProduct)});
            GameObject& byQuotient = scene().CreateObject("quotient");
            scene().Destroy(byQuotient, static_cast<float>(frames) / 60.0f);
            targets.push_back({frames, Handle<platform::Object>(&byQuotient)});
            Component& component = scene().CreateObject("holder").AddComponent<Plain>();
            // Only the component is timed here; its holder object is not asked to go.
            scene().Destroy(component, static_cast<float>(frames) * FrameTime);
            targets.push_back({frames, Handle<platform::Object>(&component)});
        }
        // Thirty frames reach the longest delay in the list.
        for (int frame = 1; frame <= 30; ++frame) {
            Step();
            for (const Target& target : targets) {
                // Checked after the step, so a delay of 3 frames reads alive after frames 1 and 2
                // and gone after frame 3.
                EXPECT_EQ(static_cast<bool>(target.handle), frame < target.frames)
                    << "a delay of " << target.frames << " frames from frame " << startFrame
                    << ", after " << frame;
            }
        }
    }
}

TEST_F(SceneFrame, RoutinesRunBeforeTweensAndLateUpdatesAfter) {
    bool complete = false;
    GameObject& object = scene().CreateObject("mover");
    object.AddComponent<Watcher>(journal, complete);
    std::uint64_t completedIn = 0;
    // A move of 0.1 seconds takes about six frames at sixty a second, so ten steps leave room for
    // the frame after it. The exact frame is taken from the callback, not assumed.
    engine().tweens().Move(object.transform(), {1.0f, 0.0f, 0.0f}, 0.1f).OnComplete([&] {
        complete = true;
        completedIn = engine().time().FrameCount();
        journal.push_back(At("tween", completedIn));
    });
    object.GetComponent<Watcher>()->StartRoutine(WaitFor(journal, complete, engine().time()));
    Step(10);
    // Completing after frame 1 means that the updates and the routine have already run with the
    // flag unset.
    ASSERT_GT(completedIn, 1u);
    // The tween completes in frame n after the routines; the late updates see it that frame,
    // the updates and then the routines only in the next.
    EXPECT_EQ(journal, (Journal{At("tween", completedIn), At("late update", completedIn),
                                At("update", completedIn + 1), At("routine", completedIn + 1)}));
}
