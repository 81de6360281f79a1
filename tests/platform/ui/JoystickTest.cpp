#include <gtest/gtest.h>

#include <string>

#include "platform/core/Event.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "support/EngineFixture.h"

using platform::GameObject;
using platform::Input;
using platform::Joystick;
using platform::JoystickPlacement;
using platform::Vec2;

namespace {

class JoystickDrag : public testing_support::EngineTest {
protected:
    JoystickDrag() {
        canvas_ = &scene().CreateObject("Controls");
        canvas_->AddComponent<platform::Canvas>();
        GameObject& object = scene().CreateObject("Joystick", &canvas_->transform());
        joystick_ = &object.AddComponent<Joystick>();
        // With a radius of 100 on an unscaled canvas, each pixel of offset is worth 0.01 of
        // deflection.
        joystick_->SetHandleRadius(100.0f);
    }

    Joystick& joystick() { return *joystick_; }
    GameObject& canvas() { return *canvas_; }
    Input& input() { return engine().input(); }
    [[nodiscard]] Vec2 Axes() {
        return {input().GetJoystickAxis(Input::Horizontal),
                input().GetJoystickAxis(Input::Vertical)};
    }

    // Presses at `from`, then drags by `offset` (pixels); returns the axes read by the game.
    Vec2 Drag(const Vec2& from, const Vec2& offset) {
        engine().ui().PressAt(from);
        // The press gets a frame of its own, so the stick's base is set at `from` before the
        // pointer moves. The second PressAt, with the pointer still down, is the drag.
        Step();
        engine().ui().PressAt(from + offset);
        Step();
        return Axes();
    }

    void Release() {
        // Lifts at the pointer's last position, so letting go adds no movement.
        engine().ui().ReleaseAt(input().PointerPosition());
        Step();
    }

private:
    GameObject* canvas_ = nullptr;
    Joystick* joystick_ = nullptr;
};

void ExpectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

TEST_F(JoystickDrag, DeflectionIsTheOffsetOverTheRadiusClampedToOne) {
    struct Case {
        Vec2 offset;  // pixels, y down
        Vec2 value;   // y up
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}},
        {{1, 0}, {0.01f, 0}},         // no dead zone
        {{0, -50}, {0, 0.5f}},        // up on screen
        {{-30, 40}, {-0.3f, -0.4f}},  // down and left
        {{300, 0}, {1, 0}},
        {{300, -400}, {0.6f, 0.8f}},  // clamped along its direction
    };
    // Inside the stick's area, the bottom-left quarter of a 1280 by 720 screen.
    const Vec2 press{200, 600};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset.x) + ", " + std::to_string(c.offset.y));
        ExpectNear(Drag(press, c.offset), c.value);
        EXPECT_TRUE(joystick().IsDragging());
        ExpectNear(joystick().Value(), c.value);
        // The base stays where the press began, even when the pointer goes 500 pixels away.
        EXPECT_EQ(joystick().BasePosition(), press);
        // The knob stops at the radius. For the offset (300, -400) it sits at (260, 520), not
        // under the pointer at (500, 200).
        ExpectNear(joystick().KnobPosition(), press + Vec2{c.value.x, -c.value.y} * 100.0f);
        Release();
        EXPECT_EQ(Axes(), Vec2(0.0f, 0.0f));
        EXPECT_FALSE(joystick().IsDragging());
    }
    // At rest the knob sits in the middle of the bottom-left quarter.
    EXPECT_EQ(joystick().KnobPosition(), Vec2(320, 540));
}

TEST_F(JoystickDrag, RadiusIsInCanvasUnitsAndScalesWithTheScreen) {
    // The local hides the fixture's accessor of the same name, which is why the call needs
    // `this->`.
    auto& canvas = *this->canvas().GetComponent<platform::Canvas>();
    canvas.SetScaleMode(platform::CanvasScaleMode::ScaleWithScreenSize);
    canvas.SetReferenceResolution({1280, 720});
    engine().ui().SetScreenSize(1920, 1080);
    // The screen is 1.5 times the reference in both directions, so 100 canvas units are 150 pixels
    // and a drag of 75 is half deflection.
    EXPECT_FLOAT_EQ(joystick().HandleRadiusPixels(), 150.0f);
    ExpectNear(Drag({300, 900}, {75, 0}), {0.5f, 0});
}

TEST_F(JoystickDrag, RightPlacementMirrorsTheArea) {
    joystick().SetPlacement(JoystickPlacement::Right);
    EXPECT_EQ(joystick().rectTransform().ScreenRect(), (platform::Rect{640, 360, 640, 360}));
    ExpectNear(Drag({200, 600}, {50, 0}), {0, 0});
    // Without this the press at 1080 would be a drag of the pointer still held from the left side,
    // not a new press.
    Release();
    ExpectNear(Drag({1080, 600}, {50, 0}), {0.5f, 0});
    Release();
    joystick().SetPlacement(JoystickPlacement::Left);
    EXPECT_EQ(joystick().rectTransform().ScreenRect(), (platform::Rect{0, 360, 640, 360}));
}

TEST_F(JoystickDrag, PressesStartingElsewhereAreIgnored) {
    // Above the area, and on a button drawn over the area.
    ExpectNear(Drag({200, 100}, {50, 0}), {0, 0});
    // A drag that wanders into the area from outside does not steer either.
    engine().ui().PressAt({200, 600});
    // No release came before this, so the pointer is still the one pressed above the area.
    Step();
    ExpectNear(Axes(), {0, 0});
    Release();

    GameObject& buttonObject = scene().CreateObject("Pause", &canvas().transform());
    auto& rect = platform::RectTransform::Require(buttonObject);
    // Anchor and pivot at (0, 1) put the button in the bottom-left corner, covering x from 0 to
    // 100 and y from 620 to 720. The press at (50, 670) hits its middle.
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({100, 100});
    buttonObject.AddComponent<platform::Image>();
    int clicks = 0;
    platform::Subscription s =
        buttonObject.AddComponent<platform::Button>().onClick.Subscribe([&] { ++clicks; });
    ExpectNear(Drag({50, 670}, {0, 0}), {0, 0});
    EXPECT_FALSE(joystick().IsDragging());
    Release();
    // The click shows that the button received the press, not merely that the joystick ignored it.
    EXPECT_EQ(clicks, 1);
    // Next to the button the area is the joystick's again.
    ExpectNear(Drag({150, 670}, {0, -20}), {0, 0.2f});
}

// The window skips the frames in which it is paused, and the pointer's release with them.
TEST_F(JoystickDrag, AReleaseInASkippedFrameStillLetsGo) {
    ExpectNear(Drag({200, 600}, {100, 0}), {1, 0});
    engine().ui().ReleaseAt({300, 600});
    input().EndFrame();
    Step();
    EXPECT_FALSE(joystick().IsDragging());
    EXPECT_EQ(Axes(), Vec2(0.0f, 0.0f));
}

TEST_F(JoystickDrag, HidingTheJoystickLetsGo) {
    ExpectNear(Drag({200, 600}, {100, 0}), {1, 0});
    joystick().gameObject().SetActive(false);
    // Checked before any step: hiding must clear the axes at once. The check after the step makes
    // sure that the pointer, still held down, doesn't bring them back.
    EXPECT_EQ(Axes(), Vec2(0.0f, 0.0f));
    Step();
    EXPECT_EQ(Axes(), Vec2(0.0f, 0.0f));
    // A script's forced value still wins over the stick.
    input().ForceJoystick(Vec2{0.0f, 1.0f});
    EXPECT_EQ(Axes(), Vec2(0.0f, 1.0f));
}

}  // namespace
