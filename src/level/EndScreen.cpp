/*
 * Builds the end-of-level screen as one tree: a scaled canvas on the root, a stretched safe area
 * inside it, then a shade and a centred frame holding the title and two buttons. Each button's
 * object also carries the component that acts for it, and that component is pointed back at the
 * button. The returned struct holds plain pointers into this tree, which is switched off as the
 * last step.
 */
#include "level/EndScreen.h"

#include "analytics/LevelCompleteAnalytic.h"
#include "level/UiParts.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/endscreen/LevelCompleteScreen.h"
#include "ui/endscreen/OpenGooglePlay.h"
#include "ui/endscreen/RestartLevel.h"
#include "ui/hud/SafeArea.h"

namespace level {

using platform::GameObject;
using platform::Vec2;
using platform::Vec4;

namespace {

constexpr int EndScreenSortOrder = 20;  // over the windows
const Vec4 Shade{0.0f, 0.0f, 0.0f, 0.6f};
const Vec4 FrameColour{0.13f, 0.15f, 0.19f, 0.97f};
const Vec4 Gold{1.0f, 0.78f, 0.25f, 1.0f};
const Vec4 RestartColour{0.2f, 0.62f, 0.3f, 1.0f};
const Vec4 RateColour{0.2f, 0.45f, 0.8f, 1.0f};
// Wide enough for two buttons and the gap between them: 230 + 24 + 230 is 484, which leaves 38
// units free on either side.
constexpr Vec2 FrameSize{560.0f, 340.0f};  // canvas units
constexpr Vec2 ButtonSize{230.0f, 72.0f};

// Here x runs from the middle of the parent to the middle of the button, since anchors and pivot
// are both centred horizontally.
platform::Button& PlaceButton(platform::Button& button, float x) {
    auto& rect = button.rectTransform();
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta(ButtonSize);
    rect.SetAnchoredPosition({x, -36.0f});
    return button;
}

}  // namespace

EndScreen BuildEndScreen(platform::Scene& scene) {
    EndScreen built;
    GameObject& root = scene.CreateObject("End Screen");
    auto& canvas = root.AddComponent<platform::Canvas>();
    canvas.SetScaleMode(platform::CanvasScaleMode::ScaleWithScreenSize);
    canvas.SetReferenceResolution({1280.0f, 720.0f});
    // Halfway between following the width and following the height, so neither side alone decides
    // the scale.
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetSortOrder(EndScreenSortOrder);
    built.root = &root;
    built.screen = &root.AddComponent<Scripts::UI::LevelCompleteScreen>();
    // Reports Level1Complete when the screen first comes up.
    root.AddComponent<Scripts::Analytics::LevelCompleteAnalytic>();

    GameObject& area = UiChild(scene, "End Screen Safe Area", root);
    area.AddComponent<platform::Canvas>();
    Rect(area).Stretch();
    area.AddComponent<Scripts::UI::SafeArea>();
    // The shade takes every touch, so nothing of the level under it is pressed.
    Panel(scene, "End Screen Shade", area, Shade).rectTransform().Stretch();

    platform::Image& frame = Panel(scene, "End Screen Frame", area, FrameColour);
    auto& frameRect = frame.rectTransform();
    frameRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    frameRect.SetPivot({0.5f, 0.5f});
    frameRect.SetSizeDelta(FrameSize);
    frameRect.SetAnchoredPosition({0.0f, 0.0f});
    platform::Text& title = Label(scene, "End Screen Title", frame.gameObject(),
                                  Scripts::UI::LevelCompleteScreen::Title, 52.0f, Gold);
    Place(title.gameObject(), {0.0f, 0.08f}, {1.0f, 0.5f});

    // The x comes to -115 - 12 = -127, so the button spans -242 to -12; the other one mirrors it
    // from 12 to 242.
    platform::Button& restart = PlaceButton(
        MakeButton(scene, "End Screen Restart", frame.gameObject(), "Restart", RestartColour),
        -ButtonSize.x * 0.5f - 12.0f);
    built.restart = &restart.gameObject().AddComponent<Scripts::UI::RestartLevel>();
    built.restart->_restart = &restart;
    platform::Button& rate = PlaceButton(
        MakeButton(scene, "End Screen Rate", frame.gameObject(), "Rate the game", RateColour),
        ButtonSize.x * 0.5f + 12.0f);
    built.store = &rate.gameObject().AddComponent<Scripts::UI::OpenGooglePlay>();
    built.store->_openLink = &rate;

    // Without this the finished screen would show from the start of the level.
    root.SetActive(false);
    return built;
}

}  // namespace level
