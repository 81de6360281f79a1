#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "support/LevelScene.h"
#include "ui/windows/GunPanel.h"
#include "ui/windows/GunsManager.h"
#include "ui/windows/Windows.h"

using platform::Vec2;
using platform::Vec3;

// The level's on-screen joystick, driven through the pointer as a finger or the mouse drives it.
class OnScreenJoystick : public testing_support::LevelSceneTest {
protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        StepSeconds(7.5f);  // past the opening flight, which holds the figure still
    }
    platform::Ui& ui() { return engine().ui(); }
    platform::Input& input() { return engine().input(); }
    Vec3 At() const { return player->transform().position(); }
    // The discs of the stick as drawn: its base and its knob, or nothing.
    std::vector<Vec2> Drawn() {
        std::vector<Vec2> centres;
        for (const platform::UiDrawItem& item : ui().DrawItems()) {
            if (item.graphic == nullptr) {
                centres.push_back((item.corners[0] + item.corners[2]) * 0.5f);
            }
        }
        return centres;
    }
};

TEST_F(OnScreenJoystick, ADragAnywhereSteersFromWhereItBeganAndTheLiftStopsIt) {
    const Vec3 start = At();
    const Vec2 press{900.0f, 500.0f};
    input().PointerDown(press);
    Step();
    EXPECT_EQ(Drawn(), (std::vector<Vec2>{press, press})) << "the stick shows where it began";
    // Up the screen is away from the camera, into the level.
    input().PointerMove(press + Vec2{0.0f, -200.0f});
    StepSeconds(0.5f);
    const platform::Joystick* stick = ui().Joysticks().at(0);
    EXPECT_EQ(Drawn(), (std::vector<Vec2>{press, press - Vec2{0.0f, stick->HandleRadiusPixels()}}))
        << "the knob stops at the rim";
    EXPECT_GT(At().z, start.z + 1.5f);
    EXPECT_NEAR(At().x, start.x, 0.05f);

    input().PointerUp(press + Vec2{0.0f, -200.0f});
    Step();
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(input().GetJoystickAxis(platform::Input::Vertical), 0.0f);
    const Vec3 lifted = At();
    StepSeconds(0.5f);
    EXPECT_NEAR(glm::length(At() - lifted), 0.0f, 0.05f) << "the figure walks on after the lift";

    // A drag that starts on the HUD's counters steers too: they take no presses.
    input().PointerDown({60.0f, 60.0f});
    input().PointerMove({160.0f, 60.0f});
    StepSeconds(0.3f);
    EXPECT_GT(At().x, lifted.x + 0.5f);
    input().PointerUp({160.0f, 60.0f});
    Step();

    // A script's or the autopilot's stick wins over a finger's.
    input().PointerDown(press);
    input().PointerMove(press + Vec2{-200.0f, 0.0f});
    input().ForceJoystick(Vec2{1.0f, 0.0f});
    const Vec3 forced = At();
    StepSeconds(0.3f);
    EXPECT_GT(At().x, forced.x + 0.5f);
}

TEST_F(OnScreenJoystick, ButtonsAndWindowsTakeTheirPressesFirst) {
    auto* windows = scene().FindObjectOfType<Windows>();
    windows->Open(WindowId::GunShop);
    StepSeconds(WindowBase::AnimationDuration + 0.1f);
    data->ChangeCoins(80);

    // On a button: a click, no drag.
    const platform::ClickCheck buy = ui().CheckClick(*ui().FindElement("Gun Shotgun Buy"));
    ASSERT_TRUE(buy.clickable) << buy.reason;
    input().PointerDown(buy.point);
    Step();
    EXPECT_TRUE(Drawn().empty());
    input().PointerUp(buy.point);
    Step();
    EXPECT_EQ(windows->_gunShop->_guns[1]->State(), GunState::Selected);

    // On the window elsewhere: neither.
    input().PointerDown({640.0f, 300.0f});
    input().PointerMove({640.0f, 200.0f});
    Step();
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(input().GetJoystickAxis(platform::Input::Vertical), 0.0f);
    input().PointerUp({640.0f, 200.0f});
    Step();
}
