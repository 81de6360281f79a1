/*
 * Drives buttons with a simulated pointer and checks which one gets the click. PressAt and
 * ReleaseAt record pointer events and Step runs the frame that handles them, so results are
 * checked after a Step. Clicks come back through onClick into a map of counts by button name. The
 * tests cover which element lies on top, the pairing of press and release, several events in one
 * frame, clicking by element name from a script, and windows scaled to nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "support/EngineFixture.h"

using platform::Button;
using platform::ButtonState;
using platform::Canvas;
using platform::CanvasGroup;
using platform::CanvasScaleMode;
using platform::GameObject;
using platform::Image;
using platform::Rect;
using platform::RectTransform;
using platform::Subscription;
using platform::Vec2;

namespace {

// Builds canvases and buttons and counts clicks by name. Buttons sharing a name share a count, so
// names must differ within a test wherever the counts should tell them apart.
class UiPointer : public testing_support::EngineTest {
protected:
    platform::Ui& ui() { return engine().ui(); }

    GameObject& MakeCanvas(const std::string& name, int sortOrder = 0) {
        GameObject& object = scene().CreateObject(name);
        object.AddComponent<Canvas>().SetSortOrder(sortOrder);
        return object;
    }

    // A rectangle by its top-left corner and size, anchored at the parent's top-left.
    static RectTransform& Place(GameObject& object, const Vec2& topLeft, const Vec2& size) {
        RectTransform& rect = RectTransform::Require(object);
        // With both anchors on the parent's top-left corner there is no span to stretch over, so
        // sizeDelta is the size itself and the anchored position is the top-left corner.
        rect.SetAnchors(Vec2{0.0f}, Vec2{0.0f});
        rect.SetPivot(Vec2{0.0f});
        rect.SetAnchoredPosition(topLeft);
        rect.SetSizeDelta(size);
        return rect;
    }

    // A button (an image and a button) whose clicks are counted under its name.
    Button& MakeButton(const std::string& name, GameObject& parent, const Vec2& topLeft,
                       const Vec2& size = {100.0f, 100.0f}) {
        GameObject& object = scene().CreateObject(name, &parent.transform());
        Place(object, topLeft, size);
        object.AddComponent<Image>();
        Button& button = object.AddComponent<Button>();
        // The name is captured by copy because the parameter is a reference, often to a temporary,
        // while the callback runs long after this method has returned.
        subscriptions_.push_back(button.onClick.Subscribe([this, name] { clicks[name] += 1; }));
        return button;
    }

    // The press and the release get a frame each, so the click has been counted on return. Tests
    // of several events within one frame call PressAt and ReleaseAt themselves.
    void Tap(const Vec2& point) {
        ui().PressAt(point);
        Step();
        ui().ReleaseAt(point);
        Step();
    }

    // The names clicked by a tap, in order.
    std::vector<std::string> TapAndCollect(const Vec2& point) {
        // Clearing first limits the result to this tap, and drops counts a test gathered earlier.
        clicks.clear();
        Tap(point);
        std::vector<std::string> names;
        // The map iterates by key, so the names come out alphabetically, and a button clicked
        // twice is listed twice.
        for (const auto& [name, count] : clicks) {
            for (int i = 0; i < count; ++i) {
                names.push_back(name);
            }
        }
        return names;
    }

    std::map<std::string, int> clicks;

private:
    // Holds the subscriptions for the length of the test. Declared after clicks, it is destroyed
    // first, so the callbacks' handles do not outlive the map they write to.
    std::vector<Subscription> subscriptions_;
};

using Names = std::vector<std::string>;

// Layout and hit testing must agree: the rectangle is compared with worked-out pixels, then tapped
// just inside and just outside its corners.
TEST_F(UiPointer, ButtonHitTestsThroughNestedAnchorsAndTheSafeArea) {
    // HUD: a canvas scaled to a 1280 x 720 layout, a panel fitted to the safe area, and in it a
    // bar along the top holding a button 20 units in from the bar's right end.
    GameObject& hud = MakeCanvas("Hud");
    Canvas& canvas = *hud.GetComponent<Canvas>();
    canvas.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas.SetReferenceResolution({1280.0f, 720.0f});
    // Only the height sets the scale: 1080 / 720 = 1.5 on the phone, where the width ratio would
    // be 1.875.
    canvas.SetMatchWidthOrHeight(1.0f);
    GameObject& safe = scene().CreateObject("Safe", &hud.transform());
    safe.AddComponent<platform::SafeArea>();
    GameObject& bar = scene().CreateObject("Bar", &safe.transform());
    RectTransform& barRect = RectTransform::Require(bar);
    // The anchors span the parent's top edge, so the bar is as wide as the safe area and 100 units
    // high.
    barRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    barRect.SetPivot({0.5f, 0.0f});
    barRect.SetSizeDelta({0.0f, 100.0f});
    GameObject& buttonObject = scene().CreateObject("Store", &bar.transform());
    RectTransform& rect = RectTransform::Require(buttonObject);
    // Anchor and pivot both sit on the middle of the right edge, so the -20 below is the gap
    // between the button's right edge and the bar's.
    rect.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    rect.SetPivot({1.0f, 0.5f});
    rect.SetAnchoredPosition({-20.0f, 0.0f});
    rect.SetSizeDelta({80.0f, 60.0f});
    buttonObject.AddComponent<Image>();
    int clicked = 0;
    // The callback writes to the local clicked; s is declared after it and so is released before
    // it.
    Subscription s = buttonObject.AddComponent<Button>().onClick.Subscribe([&] { ++clicked; });

    struct Case {
        int width, height;
        Rect safeArea;
        Rect expected;  // pixels
    };
    const Case cases[] = {
        // Scale 1, no notch: x 1280 - 20 - 80, y 50 - 30.
        {1280, 720, Rect{0, 0, 1280, 720}, Rect{1180, 20, 80, 60}},
        // A phone held sideways, 2400 x 1080 (scale 1.5), notch 90 px on the right and 60 px
        // at the top: x 2310 - 1.5 * 100, y 60 + 1.5 * 20.
        {2400, 1080, Rect{0, 60, 2310, 1020}, Rect{2160, 90, 120, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        ui().SetScreenSize(c.width, c.height);
        // A safe area that has been set survives a change of screen size, so each case has to set
        // its own.
        ui().SetSafeArea(c.safeArea);
        // No Step comes between the setters and this read: the rectangle has to follow the new
        // screen and safe area at once.
        const Rect r = rect.ScreenRect();
        EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(r.width, c.expected.width, 1e-3f);
        EXPECT_NEAR(r.height, c.expected.height, 1e-3f);

        clicked = 0;
        // One pixel in from two opposite corners, (1181, 21) and (1259, 79) in the first case.
        // Both must hit, which pins down position and size together.
        Tap(c.expected.min() + Vec2{1.0f});
        Tap(c.expected.max() - Vec2{1.0f});
        EXPECT_EQ(clicked, 2);
        // Where the button would sit without the safe area: nothing.
        Tap({static_cast<float>(c.width) - 25.0f, 15.0f});
        // Two pixels past the bottom-right corner, so the count must stay at the two hits above.
        Tap(c.expected.max() + Vec2{2.0f});
        EXPECT_EQ(clicked, 2);
    }
}

// Bottom covers 100 to 200 both ways and Top covers 120 to 220, so a tap at 150 lies on both and
// one at 105 on Bottom alone. Top hangs under Upper, a stretched rectangle without an image, so a
// group added to Upper affects Top but not Bottom.
TEST_F(UiPointer, TopmostButtonUnderThePointerTakesTheClick) {
    struct Case {
        const char* what;
        std::function<void(GameObject& canvas, GameObject& upper, Button& top)> setUp;
        Names expected;
    };
    // An empty list means the tap was swallowed, which differs from falling through to Bottom. A
    // button or group that is not interactable still covers what lies below; one that blocks no
    // raycasts, is faded out or is inactive does not.
    const Case cases[] = {
        {"later sibling on top", [](GameObject&, GameObject&, Button&) {}, {"Top"}},
        {"not interactable: covers, clicks nothing",
         [](GameObject&, GameObject&, Button& top) { top.SetInteractable(false); },
         {}},
        {"group blocks no raycasts: the pointer goes through",
         [](GameObject&, GameObject& upper, Button&) {
             upper.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
         },
         {"Bottom"}},
        {"group not interactable",
         [](GameObject&, GameObject& upper, Button&) {
             upper.AddComponent<CanvasGroup>().SetInteractable(false);
         },
         {}},
        {"group faded out: the pointer goes through",
         [](GameObject&, GameObject& upper, Button&) {
             upper.AddComponent<CanvasGroup>().SetAlpha(0.0f);
         },
         {"Bottom"}},
        {"inactive object",
         [](GameObject&, GameObject&, Button& top) { top.gameObject().SetActive(false); },
         {"Bottom"}},
        {"a label over the button passes the hit to it",
         [this](GameObject&, GameObject&, Button& top) {
             // The label is a child of the button, and the hit on its text goes up to that button.
             // The panel in the next case is Top's sibling, so there is no button above it to
             // receive the hit.
             GameObject& label = scene().CreateObject("Label", &top.transform());
             label.AddComponent<platform::Text>().SetText("Buy");
             RectTransform::Require(label).Stretch();
         },
         {"Top"}},
        {"a plain image over it covers it",
         [this](GameObject&, GameObject& upper, Button&) {
             GameObject& panel = scene().CreateObject("Panel", &upper.transform());
             Place(panel, {120.0f, 120.0f}, {100.0f, 100.0f});
             panel.AddComponent<Image>();
         },
         {}},
        {"a canvas of higher sort order is on top",
         [this](GameObject& lower, GameObject&, Button&) {
             // 5 leaves room on both sides: the next canvas gets 6 here and 4 in the case below.
             // Both are created later, so the second case shows that sort order outweighs creation
             // order.
             lower.GetComponent<Canvas>()->SetSortOrder(5);
             GameObject& over = MakeCanvas("Over", 6);
             MakeButton("Overlay", over, {140.0f, 140.0f});
         },
         {"Overlay"}},
        {"a canvas of lower sort order is below",
         [this](GameObject& lower, GameObject&, Button&) {
             lower.GetComponent<Canvas>()->SetSortOrder(5);
             GameObject& under = MakeCanvas("Under", 4);
             MakeButton("Underlay", under, {140.0f, 140.0f});
         },
         {"Top"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& canvas = MakeCanvas("Canvas");
        MakeButton("Bottom", canvas, {100.0f, 100.0f});
        GameObject& upper = scene().CreateObject("Upper", &canvas.transform());
        RectTransform::Require(upper).Stretch();
        Button& top = MakeButton("Top", upper, {120.0f, 120.0f});
        c.setUp(canvas, upper, top);

        EXPECT_EQ(TapAndCollect({150.0f, 150.0f}), c.expected);
        // Only the part of Bottom that Top leaves free always belongs to Bottom.
        EXPECT_EQ(TapAndCollect({105.0f, 105.0f}), Names{"Bottom"});

        // The next case builds the same names again. A canvas left behind would lie under its taps
        // and count its clicks under the same names.
        for (GameObject* root : scene().Roots()) {
            scene().Destroy(*root);
        }
        Step();
    }
}

// Inner's position is relative to Outer, so it covers 150 to 250 on screen. A tap on it counts for
// Inner alone and is not passed on to the parent button.
TEST_F(UiPointer, DeeperChildIsAboveItsParent) {
    GameObject& canvas = MakeCanvas("Canvas");
    Button& outer = MakeButton("Outer", canvas, {100.0f, 100.0f}, {300.0f, 300.0f});
    MakeButton("Inner", outer.gameObject(), {50.0f, 50.0f});
    EXPECT_EQ(TapAndCollect({175.0f, 175.0f}), Names{"Inner"});
    EXPECT_EQ(TapAndCollect({110.0f, 110.0f}), Names{"Outer"});
}

TEST_F(UiPointer, ClickNeedsPressAndReleaseOnTheSameButton) {
    GameObject& canvas = MakeCanvas("Canvas");
    Button& a = MakeButton("A", canvas, {100.0f, 100.0f});
    MakeButton("B", canvas, {300.0f, 100.0f});

    ui().PressAt({150.0f, 150.0f});
    Step();
    EXPECT_EQ(ui().PressedButton(), &a);
    EXPECT_EQ(a.State(), ButtonState::Pressed);
    // Released over B: A loses the click because the release was elsewhere, and B gets none
    // because the press was.
    ui().ReleaseAt({350.0f, 150.0f});
    Step();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(ui().PressedButton(), nullptr);

    // Sliding off shows it unpressed; coming back before the release still clicks.
    ui().PressAt({150.0f, 150.0f});
    Step();
    ui().PressAt({350.0f, 150.0f});
    Step();
    // Normal describes only the look. The press still belongs to A, which is why returning to it
    // restores Pressed and the release clicks.
    EXPECT_EQ(a.State(), ButtonState::Normal);
    ui().PressAt({160.0f, 160.0f});
    Step();
    EXPECT_EQ(a.State(), ButtonState::Pressed);
    ui().ReleaseAt({160.0f, 160.0f});
    Step();
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"A", 1}}));

    // A button switched off while held takes no click.
    clicks.clear();
    ui().PressAt({150.0f, 150.0f});
    Step();
    a.SetInteractable(false);
    // The state changes at once, before any Step; the release that follows then finds a button
    // that can no longer be clicked.
    EXPECT_EQ(a.State(), ButtonState::Disabled);
    ui().ReleaseAt({150.0f, 150.0f});
    Step();
    EXPECT_TRUE(clicks.empty());

    // Press and release within one frame is one click.
    a.SetInteractable(true);
    // No Step in between, so the frame sees the pointer already up; the click must come from the
    // recorded events, not from the pointer's state at the end of the frame.
    ui().PressAt({150.0f, 150.0f});
    ui().ReleaseAt({150.0f, 150.0f});
    Step();
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"A", 1}}));
}

// Quick taps (a phone's, or a script's) put several presses and releases into one frame; each
// counts, in order, where it happened.
TEST_F(UiPointer, EveryPressAndReleaseOfAFrameCountsInOrder) {
    GameObject& canvas = MakeCanvas("Canvas");
    MakeButton("A", canvas, {100.0f, 100.0f});
    MakeButton("B", canvas, {300.0f, 100.0f});
    const Vec2 onA{150.0f, 150.0f};
    const Vec2 onB{350.0f, 150.0f};

    // The release of one tap and the press of the next in the same frame.
    ui().PressAt(onA);
    Step();
    // At the end of this frame the pointer is down on B. Looking only at that final state would
    // lose A's click, as its release happened earlier in the same frame.
    ui().ReleaseAt(onA);
    ui().PressAt(onB);
    Step();
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"A", 1}}));
    ui().ReleaseAt(onB);
    Step();
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"A", 1}, {"B", 1}}));

    // Two whole taps in one frame, and a slide off A within a frame that ends back up on it.
    clicks.clear();
    // Seven events for one Step: a tap on A, a tap on B, then a press on A that slides to B and is
    // released there. The last group clicks nothing, so each name counts once.
    ui().PressAt(onA);
    ui().ReleaseAt(onA);
    ui().PressAt(onB);
    ui().ReleaseAt(onB);
    ui().PressAt(onA);
    ui().PressAt(onB);
    ui().ReleaseAt(onB);
    Step();
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"A", 1}, {"B", 1}}));
    EXPECT_EQ(ui().PressedButton(), nullptr);
}

// ClickElement looks an element up by name, checks that a pointer at its centre would reach a
// button, and either sends the click or gives the reason for refusing.
TEST_F(UiPointer, ScriptClicksANamedElementOnlyWhenAFingerCould) {
    GameObject& canvas = MakeCanvas("Hud");
    Button& restart = MakeButton("Restart", canvas, {600.0f, 300.0f}, {200.0f, 80.0f});
    GameObject& label = scene().CreateObject("Restart Label", &restart.transform());
    RectTransform::Require(label).Stretch();
    label.AddComponent<platform::Text>().SetText("Restart");

    // A scene binding to a named operation runs after onClick.
    GameObject& level = scene().CreateObject("Level");
    auto& target = level.AddComponent<testing_support::Recorder>(journal, "level");
    int reloads = 0;
    // Counted apart from clicks, so the test can tell that the binding ran as well as the onClick
    // subscriber.
    target.DefineOperation("Reload", [&](const platform::OperationCall&) { ++reloads; });
    restart.Bind(target, "Reload");

    platform::ClickCheck check = ui().ClickElement("Restart");
    EXPECT_TRUE(check.clickable) << check.reason;
    // The middle of the button: 600 + 200 / 2 and 300 + 80 / 2.
    EXPECT_EQ(check.point, Vec2(700.0f, 340.0f));
    EXPECT_TRUE(clicks.empty()) << "the click waits for the frame's pointer step";
    Step();
    EXPECT_EQ(clicks["Restart"], 1);
    EXPECT_EQ(reloads, 1);
    // The label is a part of the button: clicking it clicks the button.
    ASSERT_TRUE(ui().ClickElement("Restart Label").clickable);
    Step();
    EXPECT_EQ(clicks["Restart"], 2);

    // A window over it: refused by name, and forcing the pointer there does not click it either.
    GameObject& window = MakeCanvas("Window", 10);
    GameObject& panel = scene().CreateObject("Shop Panel", &window.transform());
    RectTransform::Require(panel).Stretch();
    panel.AddComponent<Image>();
    check = ui().ClickElement("Restart");
    EXPECT_FALSE(check.clickable);
    EXPECT_EQ(check.reason, "'Restart' is covered by 'Shop Panel'");
    Tap({700.0f, 340.0f});
    EXPECT_EQ(clicks["Restart"], 2);

    // With the window gone the remaining refusals each have a cause of their own.
    window.SetActive(false);
    restart.SetInteractable(false);
    EXPECT_EQ(ui().ClickElement("Restart").reason, "'Restart' is not interactable");
    EXPECT_EQ(ui().ClickElement("Level").reason, "no active UI element is named 'Level'");
    EXPECT_EQ(ui().ClickElement("Hud").reason, "'Hud' is not a button");
    // Made interactable again so that the position is the only thing left to refuse; x 2000 is
    // beyond the 1280 pixel screen.
    restart.SetInteractable(true);
    RectTransform::Require(restart.gameObject()).SetAnchoredPosition({2000.0f, 300.0f});
    EXPECT_EQ(ui().ClickElement("Restart").reason, "'Restart' is off screen");
    // Runs the frame a wrongly accepted click would have waited for. Both counts stay at 2, one
    // from the button and one from its label.
    Step();
    EXPECT_EQ(clicks["Restart"], 2);
    EXPECT_EQ(reloads, 2);
}

TEST_F(UiPointer, WindowScaledToZeroTakesNoClicks) {
    // A window opens from scale 0; until it grows, its buttons cannot be hit.
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& window = scene().CreateObject("Window", &canvas.transform());
    RectTransform::Require(window).Stretch();
    // At scale 0 the window and its contents shrink to a point. A screen position cannot be mapped
    // back into such a rectangle, so the hit test must treat it as a miss.
    window.transform().SetLocalScale(platform::VecZero);
    MakeButton("Close", window, {600.0f, 300.0f});
    EXPECT_TRUE(TapAndCollect({650.0f, 350.0f}).empty());
    // At full size Close covers (600, 300) to (700, 400), and the same tap now lands without an
    // extra frame after the change of scale.
    window.transform().SetLocalScale(platform::VecOne);
    EXPECT_EQ(TapAndCollect({650.0f, 350.0f}), Names{"Close"});
}

}  // namespace
