/*
 * Throws from three kinds of callback (an animation event, a tween completion and a button click)
 * and checks that the engine logs the failure and keeps running. Each test calls ExpectErrors
 * first, sets up one object with a throwing callback, steps frames past the moment it runs, then
 * looks in the log for the callback's place, the object's name and the exception text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "support/EngineFixture.h"

namespace {

class Stepper : public platform::Component {
public:
    explicit Stepper(int& heard) {
        // Throws on the first call only, so a count of 2 proves that delivery went on after the
        // failure. The counter is captured by reference and has to outlive the component.
        DefineOperation("Step", [&heard](const platform::OperationCall&) {
            if (++heard == 1) {
                throw std::runtime_error("broken event");
            }
        });
    }
};

}  // namespace

class GuardedCallbacks : public testing_support::EngineTest {};

TEST_F(GuardedCallbacks, AFailingAnimationEventIsLoggedAndLaterEventsStillArrive) {
    ExpectErrors();
    auto controller = std::make_shared<platform::AnimatorController>("Walker");
    controller->AddClip({"Walk", 0.5f, true, {{0.25f, "Step"}}});
    controller->AddLayer("Base Layer");
    controller->AddState(0, {"Walk", platform::Motion::Clip("Walk")});
    platform::GameObject& figure = scene().CreateObject("Figure");
    figure.AddComponent<platform::Animator>(controller);
    int heard = 0;
    figure.AddComponent<Stepper>(heard);
    // The 0.5 s clip repeats, so one second crosses its event at 0.25 s and again at 0.75 s: the
    // first call throws, the second just counts.
    StepSeconds(1.0f);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(engine().log().Count(
                  "Stepper.Step on 'Figure' (animation event of clip 'Walk'): broken event"),
              1u);
}

TEST_F(GuardedCallbacks, AFailingTweenCompletionIsLoggedAndTheFrameGoesOn) {
    ExpectErrors();
    platform::GameObject& object = scene().CreateObject("mover");
    bool later = false;
    engine().tweens().Move(object.transform(), {1.0f, 0.0f, 0.0f}, 0.1f).OnComplete([] {
        throw std::runtime_error("broken completion");
    });
    // Runs twice as long as the tween above, so its completion comes after the throw and shows
    // that the remaining tweens are still updated.
    engine().tweens().Move(object.transform(), {2.0f, 0.0f, 0.0f}, 0.2f).OnComplete([&] {
        later = true;
    });
    EXPECT_NO_THROW(StepSeconds(0.5f));
    EXPECT_TRUE(later);
    EXPECT_TRUE(engine().log().Contains("Tween.OnComplete on 'mover': broken completion"));
}

TEST_F(GuardedCallbacks, AFailingClickIsLoggedAndTheFrameGoesOn) {
    ExpectErrors();
    platform::GameObject& canvas = scene().CreateObject("Canvas");
    canvas.AddComponent<platform::Canvas>();
    platform::GameObject& object = scene().CreateObject("Broken", &canvas.transform());
    auto& rect = platform::RectTransform::Require(object);
    rect.SetSizeDelta({200.0f, 100.0f});
    auto& button = object.AddComponent<platform::Button>();
    auto subscription = button.onClick.Subscribe([] { throw std::runtime_error("broken click"); });
    Step();
    ASSERT_TRUE(engine().ui().ClickElement("Broken").clickable);
    // The no-throw check wraps the frames after the click request, where an escaping handler
    // exception would surface.
    EXPECT_NO_THROW(Step(2));
    EXPECT_TRUE(engine().log().Contains("Button.onClick on 'Broken': broken click"));
}
