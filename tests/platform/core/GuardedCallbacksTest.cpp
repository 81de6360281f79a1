#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "support/EngineFixture.h"

class GuardedCallbacks : public testing_support::EngineTest {};

TEST_F(GuardedCallbacks, AFailingTweenCompletionIsLoggedAndTheFrameGoesOn) {
    ExpectErrors();
    platform::GameObject& object = scene().CreateObject("mover");
    bool later = false;
    engine().tweens().Move(object.transform(), {1.0f, 0.0f, 0.0f}, 0.1f).OnComplete([] {
        throw std::runtime_error("broken completion");
    });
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
    EXPECT_NO_THROW(Step(2));
    EXPECT_TRUE(engine().log().Contains("Button.onClick on 'Broken': broken click"));
}
