/*
 * Checks where rectangles end up on screen: anchors, pivots, offsets, nesting, canvas scaling,
 * rotation, world-space canvases and the safe area. The tests build small object trees on the
 * fixture's 1280 x 720 screen, change one input and compare the rectangle read back with numbers
 * worked out by hand. Rectangles are read right after a setter, without stepping a frame, so
 * layout has to be current on demand. Canvas space has y pointing down, while the world-space test
 * uses y up. The last test turns to setters that must refuse a value, keep the old one and log a
 * single error.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "support/EngineFixture.h"

using platform::Canvas;
using platform::CanvasRenderMode;
using platform::CanvasScaleMode;
using platform::GameObject;
using platform::Rect;
using platform::RectTransform;
using platform::Vec2;
using platform::Vec3;

namespace {

// Builders for the object trees. The tests start from the engine's default screen of 1280 x 720,
// and the expected pixels depend on it unless a test sets another size.
class UiLayout : public testing_support::EngineTest {
protected:
    platform::Ui& ui() { return engine().ui(); }

    // Uses the default render mode and scale mode, so one canvas unit is one pixel and the canvas
    // covers the screen.
    GameObject& MakeCanvas(const std::string& name = "Canvas") {
        GameObject& object = scene().CreateObject(name);
        object.AddComponent<Canvas>();
        return object;
    }

    // CreateObject alone makes an object without a rectangle, as "Group" in the nesting test
    // shows; Require is what gives it one.
    RectTransform& MakeRect(const std::string& name, GameObject& parent) {
        return RectTransform::Require(scene().CreateObject(name, &parent.transform()));
    }
};

// Compares in pixels. A thousandth of a pixel absorbs float rounding from scaling and rotation;
// the camera test passes a looser value. A failure is reported at these lines, not at the caller,
// so loops name their case with SCOPED_TRACE first.
void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

// The rectangle's size is the span between the anchors plus sizeDelta. Its pivot lies at the point
// that the pivot picks within the anchor span, moved by the anchored position.
TEST_F(UiLayout, ScreenRectFromAnchorsPivotAndOffsets) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect expected;  // pixels on 1280 x 720
    };
    // The last case worked through: the anchors span 640 x 360, plus 20 x 10 gives 660 x 370.
    // Pivot (1, 1) picks the span's far corner (960, 540), and going back by the size gives (300,
    // 170). In the margins case a negative sizeDelta shrinks the span: 1280 - 40 = 1240 wide,
    // centred on 640, so it starts at 20.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {590, 335, 100, 50}},
        {"top-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"bottom-right corner, pivot there",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         {1170, 650, 100, 50}},
        {"centre anchor, pivot top-left",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {100, 50},
         {640, 360, 100, 50}},
        {"stretch with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -20},
         {20, 10, 1240, 700}},
        {"stretch, pivot top-left, moved",
         {0, 0},
         {1, 1},
         {0, 0},
         {5, 5},
         {-10, -10},
         {5, 5, 1270, 710}},
        {"bar along the bottom", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 640, 1280, 80}},
        {"middle half of the width",
         {0.25f, 0.5f},
         {0.75f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {0, 40},
         {320, 340, 640, 40}},
        {"anchors span plus size",
         {0.25f, 0.25f},
         {0.75f, 0.75f},
         {1, 1},
         {0, 0},
         {20, 10},
         {300, 170, 660, 370}},
    };
    // One element serves all the cases, so each case has to set all five values; one left out
    // would carry over from the case before.
    GameObject& canvas = MakeCanvas();
    RectTransform& rect = MakeRect("Element", canvas);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.position);
        rect.SetSizeDelta(c.sizeDelta);
        ExpectRect(rect.ScreenRect(), c.expected);
        // The same rectangle asked for through the Ui object, which must agree with the
        // component's own answer.
        ExpectRect(ui().ScreenRectOf(rect), c.expected);
    }
}

TEST_F(UiLayout, OffsetsMoveOneCornerAndKeepTheOther) {
    GameObject& canvas = MakeCanvas();
    RectTransform& rect = MakeRect("Element", canvas);
    rect.SetAnchors({0, 0}, {1, 1});
    // An off-centre pivot makes the test stricter: moving one corner changes the size, and the
    // anchored position must shift by the matching share or the other corner would drift.
    rect.SetPivot({0.3f, 0.8f});
    // The margins are left and top, then right and bottom: 1280 - 10 - 30 = 1240 and 720 - 20 - 40
    // = 660.
    rect.Stretch({10, 20}, {30, 40});
    ExpectRect(rect.ScreenRect(), {10, 20, 1240, 660});
    // offsetMax is measured from the far anchor, so -100 puts the far corner at (1180, 620). With
    // the near corner still at (10, 20) the size becomes 1170 x 600.
    rect.SetOffsetMax({-100, -100});
    ExpectRect(rect.ScreenRect(), {10, 20, 1170, 600});
    EXPECT_EQ(rect.offsetMin(), Vec2(10, 20));
}

TEST_F(UiLayout, NestedRectsScaleWithTheScreen) {
    GameObject& canvasObject = MakeCanvas();
    Canvas& canvas = *canvasObject.GetComponent<Canvas>();
    canvas.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas.SetReferenceResolution({1280, 720});
    // A panel in the bottom-right corner and, inside it, a stretched area with margins.
    RectTransform& panel = MakeRect("Panel", canvasObject);
    // In canvas units at 1280 x 720 the panel covers x 870 to 1270 and y 510 to 710, which the
    // margins below cut to (880, 530, 360, 140).
    panel.SetAnchors({1, 1}, {1, 1});
    panel.SetPivot({1, 1});
    panel.SetAnchoredPosition({-10, -10});
    panel.SetSizeDelta({400, 200});
    // Through a plain object without a rectangle: it passes the panel's rectangle on.
    GameObject& group = scene().CreateObject("Group", &panel.transform());
    GameObject& innerObject = scene().CreateObject("Inner", &group.transform());
    RectTransform& inner = RectTransform::Require(innerObject);
    inner.SetPivot({0, 0});
    inner.Stretch({10, 20}, {30, 40});

    struct Case {
        int width, height;
        float match;
        float scale;
        Rect inner;
    };
    // The match value weighs the width ratio (0) against the height ratio (1). On 2560 x 720 with
    // match 0 the scale is 2, so the canvas is 1280 x 360 units and the inner area starts at (880,
    // 170) units, pixel (1760, 340). With match 1 the scale is 1 and the canvas 2560 units wide,
    // which moves the area right by 1280.
    const Case cases[] = {
        {1280, 720, 0.5f, 1.0f, {880, 530, 360, 140}},
        {1920, 1080, 0.5f, 1.5f, {1320, 795, 540, 210}},
        // Twice as wide: matching the width doubles everything, matching the height keeps
        // the size and moves the panel with the right edge.
        {2560, 720, 0.0f, 2.0f, {1760, 340, 720, 280}},
        {2560, 720, 1.0f, 1.0f, {2160, 530, 360, 140}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " match " +
                     std::to_string(c.match));
        ui().SetScreenSize(c.width, c.height);
        canvas.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f);
        ExpectRect(inner.ScreenRect(), c.inner);
        // The canvas itself fills the screen in pixels whatever its scale; the scale only changes
        // how many units fit in it.
        ExpectRect(canvas.PixelRect(),
                   Rect{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)});
    }
    // Halfway between, in log space.
    canvas.SetMatchWidthOrHeight(0.5f);
    // Still on the last case's 2560 x 720: the ratios are 2 and 1, and their geometric mean is the
    // square root of 2. A plain average would give 1.5.
    EXPECT_NEAR(canvas.ScaleFactor(), std::sqrt(2.0f), 1e-5f);
}

TEST_F(UiLayout, RotationAndScaleComeFromTheTransformAboutThePivot) {
    GameObject& canvas = MakeCanvas();
    RectTransform& parent = MakeRect("Wheel", canvas);
    parent.SetSizeDelta({100, 50});
    RectTransform& child = MakeRect("Slot", parent.gameObject());
    child.SetAnchoredPosition({100, 0});
    child.SetSizeDelta({20, 10});

    // Scaling works about the parent's pivot at (640, 360), giving 200 x 25. The child's offset
    // scales along with its size: 100 becomes 200, so its centre is at x 840 and its 40 pixel
    // width starts at 820.
    parent.transform().SetLocalScale({2.0f, 0.5f, 1.0f});
    ExpectRect(parent.ScreenRect(), {540, 347.5f, 200, 25});
    EXPECT_EQ(parent.ScreenPosition(), Vec2(640, 360));
    ExpectRect(child.ScreenRect(), {820, 357.5f, 40, 5});

    // A quarter turn counter-clockwise: the slot on the right moves to the top.
    parent.transform().SetLocalScale(platform::VecOne);
    // Positive z turns counter-clockwise as seen on screen although y points down there, so the
    // child's offset (100, 0) becomes (0, -100) and its centre goes to y 260. ScreenRect is the
    // upright box around the turned rectangle, hence the swapped width and height.
    parent.transform().SetLocalEulerAngles({0, 0, 90});
    ExpectRect(parent.ScreenRect(), {615, 310, 50, 100});
    const Vec2 slot = child.ScreenPosition();
    EXPECT_NEAR(slot.x, 640.0f, 1e-3f);
    EXPECT_NEAR(slot.y, 260.0f, 1e-3f);
    ExpectRect(child.ScreenRect(), {635, 250, 10, 20});
}

TEST_F(UiLayout, WorldSpaceCanvasLiesInItsTransformsPlane) {
    GameObject& canvasObject = scene().CreateObject("Health Bar");
    Canvas& canvas = canvasObject.AddComponent<Canvas>(CanvasRenderMode::WorldSpace);
    canvasObject.transform().SetPosition({0, 2, 5});
    // At 0.01 world units per canvas unit the 200 x 50 canvas measures 2 x 0.5 in the world,
    // centred on its position (0, 2, 5).
    canvasObject.transform().SetLocalScale(Vec3{0.01f});
    canvas.rectTransform().SetSizeDelta({200, 50});
    RectTransform& fill = MakeRect("Fill", canvasObject);
    fill.SetAnchors({0, 0}, {0.5f, 1});
    fill.SetSizeDelta({0, 0});

    const std::array<Vec3, 4> corners = fill.WorldCorners();
    // The order is top-left, top-right, bottom-right, bottom-left. World y points up, so the top
    // edge has the larger y: 2 + 0.25.
    const std::array<Vec3, 4> expected = {Vec3{-1, 2.25f, 5}, Vec3{0, 2.25f, 5}, Vec3{0, 1.75f, 5},
                                          Vec3{-1, 1.75f, 5}};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        EXPECT_TRUE(platform::NearlyEqual(corners[i], expected[i]))
            << i << ": " << corners[i].x << ", " << corners[i].y << ", " << corners[i].z;
    }
    EXPECT_TRUE(fill.IsWorldSpace());
    // CanvasRect stays in canvas units with the canvas's pivot as origin, so the left half starts
    // at -100 and the transform's scale plays no part.
    ExpectRect(fill.CanvasRect(), {-100, -25, 100, 50});

    // On screen only through a camera.
    EXPECT_EQ(fill.ScreenRect(), Rect{});
    GameObject& cameraObject = scene().CreateObject("Camera");
    // A 90 degree view is twice as high as it is deep, which gives the 10 units below.
    cameraObject.AddComponent<platform::Camera>().SetFieldOfView(90.0f);
    cameraObject.transform().SetPosition({0, 2, 0});
    // At depth 5 the view is 10 units high and 17.8 wide: 1 unit is 72 pixels across, a half
    // unit 36 pixels up.
    ExpectRect(fill.ScreenRect(), {568, 342, 72, 36}, 1e-2f);
    EXPECT_NEAR(canvasObject.GetComponent<RectTransform>()->ScreenPosition().x, 640.0f, 1e-3f);
}

TEST_F(UiLayout, SafeAreaFollowsTheScreenUntilSetAndIsClipped) {
    EXPECT_EQ(ui().ScreenSize(), Vec2(1280, 720));
    EXPECT_EQ(ui().SafeAreaRect(), (Rect{0, 0, 1280, 720}));
    ui().SetScreenSize(800, 600);
    EXPECT_EQ(ui().SafeAreaRect(), (Rect{0, 0, 800, 600}));
    // The area reaches 40 pixels past the 800 pixel screen and is cut to 760.
    ui().SetSafeArea({40, 0, 800, 600});
    EXPECT_EQ(ui().SafeAreaRect(), (Rect{40, 0, 760, 600}));
    ui().SetScreenSize(1000, 600);
    // The area is stored as it was set and clipped when read: on the wider screen the full 800 is
    // back, since 40 + 800 fits into 1000.
    EXPECT_EQ(ui().SafeAreaRect(), (Rect{40, 0, 800, 600}));
    ui().ClearSafeArea();
    EXPECT_EQ(ui().SafeAreaRect(), (Rect{0, 0, 1000, 600}));
}

// Each case pairs a refused call with a check that the value from before still stands; for most
// that is the component's default.
TEST_F(UiLayout, BadValuesAreRefusedWithAMessage) {
    // The cases log errors on purpose.
    ExpectErrors();
    GameObject& object = MakeCanvas();
    Canvas& canvas = *object.GetComponent<Canvas>();
    auto& camera = object.AddComponent<platform::Camera>();
    auto& text = object.AddComponent<platform::Text>();
    auto& joystick = object.AddComponent<platform::Joystick>();
    struct Case {
        std::function<void()> act;
        std::function<bool()> unchanged;
        const char* message;
    };
    // The messages are fragments, searched for inside the logged line, so wording around them may
    // change.
    const Case cases[] = {
        {[&] { ui().SetScreenSize(0, 720); }, [&] { return ui().ScreenSize() == Vec2(1280, 720); },
         "screen size must be above 0 both ways, not 0 x 720"},
        {[&] {
             ui().SetSafeArea({0, 0, -5, 10});
         },
         [&] {
             return ui().SafeAreaRect() == Rect{0, 0, 1280, 720};
         },
         "safe area"},
        {[&] {
             canvas.SetReferenceResolution({0, 720});
         },
         [&] { return canvas.referenceResolution() == Vec2(1280, 720); },
         "'Canvas': the reference resolution must be above 0"},
        {[&] { canvas.SetConstantScale(-1); }, [&] { return canvas.constantScale() == 1.0f; },
         "constant scale must be above 0"},
        {[&] { camera.SetFieldOfView(180); }, [&] { return camera.fieldOfView() == 60.0f; },
         "field of view must lie between 0 and 180 degrees"},
        {[&] { camera.SetMinHorizontalFieldOfView(-1); },
         [&] { return camera.minHorizontalFieldOfView() == 0.0f; },
         "least horizontal field of view lies in [0, 180)"},
        {[&] { camera.SetClipPlanes(0, 10); }, [&] { return camera.nearClipPlane() == 0.3f; },
         "0 < near < far"},
        {[&] {
             camera.SetViewport({0, 0, 0, 1});
         },
         [&] { return camera.viewport().width == 1.0f; }, "viewport needs a width"},
        {[&] { text.SetFontSize(0); }, [&] { return text.fontSize() == 24.0f; },
         "font size must be above 0"},
        {[&] { joystick.SetHandleRadius(0); }, [&] { return joystick.handleRadius() == 80.0f; },
         "handle radius must be above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Clearing per case makes the count below cover just this call's error.
        engine().log().Clear();
        c.act();
        EXPECT_TRUE(c.unchanged());
        // ASSERT rather than EXPECT: without a logged error the test must end here, because back()
        // on an empty list is undefined.
        ASSERT_EQ(engine().log().Count(platform::LogLevel::Error), 1u);
        const std::string& line = engine().log().Lines().back().text;
        EXPECT_NE(line.find(c.message), std::string::npos) << line;
    }
}

}  // namespace
