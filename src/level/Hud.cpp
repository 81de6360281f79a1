/*
 * Builds the interface objects that show numbers and text: the counters fixed to the screen, and
 * the bars and labels that float in the world. The screen part hangs its counters under a
 * safe-area object and hands their images and texts to the HUD component. The floating parts share
 * one pattern: a scaled-down world-space canvas turned to the camera, parented to the object it
 * belongs to. The components are only wired here; later changes to the values are theirs to show.
 */
#include "level/Hud.h"

#include "characters/Health.h"
#include "level/UiParts.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/hud/HealthBar.h"
#include "ui/hud/LookAtCamera.h"
#include "ui/hud/PlayerHUD.h"
#include "ui/hud/SafeArea.h"

namespace level {

using platform::GameObject;
using platform::Vec2;
using platform::Vec4;

namespace {

// Under an unscaled parent the 130 by 28 health bar comes out 1.3 by 0.28 world units, and a 120
// by 40 label 1.2 by 0.4.
constexpr float WorldCanvasScale = 0.01f;  // world units per canvas unit of a floating label
// canvas units: the numbers fill most of the bar's height, so they read on a phone held either
// way, and "600 / 600" still fits its width
constexpr Vec2 HealthBarSize{130.0f, 28.0f};
constexpr float HealthBarFontSize = 24.0f;

// One counter: an icon and its number beside it, `row` rows down from the top.
void Counter(platform::Scene& scene, GameObject& area, const std::string& name, int row,
             const std::string& sprite, const Vec4& colour, platform::Handle<platform::Image>& icon,
             platform::Handle<platform::Text>& label) {
    // Rows start at 24, 88 and 152 for rows 0, 1 and 2; a counter is 56 high, which leaves a gap
    // of 8 between them.
    constexpr float RowHeight = 64.0f;
    GameObject& counter = UiChild(scene, name + " Counter", area);
    // Relies on UiChild having given the object a RectTransform.
    auto& rect = *counter.GetComponent<platform::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetPivot({0.0f, 0.0f});
    rect.SetSizeDelta({220.0f, 56.0f});
    rect.SetAnchoredPosition({24.0f, 24.0f + RowHeight * static_cast<float>(row)});

    GameObject& iconObject = UiChild(scene, name + " Icon", counter);
    auto& image = iconObject.AddComponent<platform::Image>();
    image.SetSprite(sprite);
    image.SetColor(colour);
    image.SetRaycastTarget(false);
    auto& iconRect = image.rectTransform();
    // Hung from the middle of the counter's left edge: centred at 28 and 48 wide, the icon spans 4
    // to 52, clear of the label that starts at 64.
    iconRect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    iconRect.SetPivot({0.5f, 0.5f});
    iconRect.SetSizeDelta({48.0f, 48.0f});
    iconRect.SetAnchoredPosition({28.0f, 0.0f});
    // Written through the caller's handle, which is how the HUD component gets to know its icon;
    // the label below goes the same way.
    icon = &image;

    GameObject& labelObject = UiChild(scene, name + " Label", counter);
    auto& text = labelObject.AddComponent<platform::Text>();
    text.SetText("0");
    text.SetFontSize(36.0f);
    text.SetAlignment(platform::TextAlignment::MiddleLeft);
    text.SetRaycastTarget(false);
    auto& labelRect = text.rectTransform();
    labelRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    labelRect.Stretch({64.0f, 0.0f}, {0.0f, 0.0f});
    label = &text;
}

}  // namespace

Scripts::UI::PlayerHUD& BuildHud(platform::Scene& scene) {
    GameObject& root = scene.CreateObject("HUD");
    auto& canvas = root.AddComponent<platform::Canvas>();
    canvas.SetScaleMode(platform::CanvasScaleMode::ScaleWithScreenSize);
    // Sizes and offsets on this canvas are in units of a 1280 by 720 screen, not in pixels.
    canvas.SetReferenceResolution({1280.0f, 720.0f});
    auto& hud = root.AddComponent<Scripts::UI::PlayerHUD>();

    // The counters are children of this area rather than of the root, so they move with it when it
    // is fitted.
    GameObject& area = UiChild(scene, "Safe Area", root);
    area.AddComponent<platform::Canvas>();
    area.GetComponent<platform::RectTransform>()->Stretch();
    area.AddComponent<Scripts::UI::SafeArea>();

    // The number is the row, so a further counter takes the next free one: row 3 would start at 24
    // + 3 * 64 = 216.
    Counter(scene, area, "Coins", 0, "banknote", Vec4{0.45f, 0.85f, 0.35f, 1.0f}, hud.BanknoteImage,
            hud._coinsLabel);
    Counter(scene, area, "Gems", 1, "crystal", Vec4{0.55f, 0.6f, 1.0f, 1.0f}, hud.CrystalImage,
            hud._gemsLabel);
    Counter(scene, area, "Hostages", 2, "hostage", Vec4{1.0f, 0.8f, 0.4f, 1.0f}, hud.HostageImage,
            hud._hostageLabel);
    return hud;
}

// Nests three levels: a holder with the canvas that faces the camera, a bar inside it that is
// scaled and faded as one, and the background, fill and number inside the bar, added back to
// front.
Scripts::UI::HealthBar& BuildHealthBar(platform::Scene& scene, GameObject& owner,
                                       Scripts::Characters::Health& health, float height) {
    GameObject& holder = scene.CreateObject("Health Bar", &owner.transform());
    // Local to the owner, so the owner's own scale multiplies both the height and the bar's size:
    // at scale 2, a height of 2.3 puts it 4.6 units up.
    holder.transform().SetLocalPosition({0.0f, height, 0.0f});
    holder.transform().SetLocalScale(platform::Vec3{WorldCanvasScale});
    auto& canvas = holder.AddComponent<platform::Canvas>(platform::CanvasRenderMode::WorldSpace);
    canvas.rectTransform().SetSizeDelta(HealthBarSize);
    // Hung by its lower edge: a larger bar grows upwards, away from the head below it.
    canvas.rectTransform().SetPivot({0.5f, 1.0f});
    holder.AddComponent<Scripts::UI::LookAtCamera>();

    // The bar itself scales in and out; the canvas keeps its size.
    GameObject& bar = UiChild(scene, "Bar", holder);
    bar.GetComponent<platform::RectTransform>()->Stretch();
    auto& group = bar.AddComponent<platform::CanvasGroup>();

    GameObject& back = UiChild(scene, "Background", bar);
    back.AddComponent<platform::Image>().SetColor(Vec4{0.1f, 0.1f, 0.1f, 0.8f});
    back.GetComponent<platform::RectTransform>()->Stretch();

    GameObject& fill = UiChild(scene, "Fill", bar);
    auto& fillImage = fill.AddComponent<platform::Image>();
    fillImage.SetColor(Vec4{0.85f, 0.2f, 0.2f, 1.0f});
    // The image keeps its full size and is cut off from the right: at a half fill, 63 of its 126
    // units show.
    fillImage.SetFillMethod(platform::FillMethod::Horizontal);
    fillImage.SetFillOrigin(platform::FillOrigin::Left);
    // The inset of 2 on each side leaves 126 by 24 of the 130 by 28 bar, so the background shows
    // as a thin frame.
    fill.GetComponent<platform::RectTransform>()->Stretch({2.0f, 2.0f}, {2.0f, 2.0f});

    GameObject& labelObject = UiChild(scene, "Label", bar);
    auto& label = labelObject.AddComponent<platform::Text>();
    label.SetFontSize(HealthBarFontSize);
    labelObject.GetComponent<platform::RectTransform>()->Stretch();

    auto& healthBar = bar.AddComponent<Scripts::UI::HealthBar>();
    // Set after the component is added, and no construction scope is opened here; within a
    // caller's scope they are in place before the scene checks references.
    healthBar.Health = &health;
    healthBar.Current = &fillImage;
    healthBar.Label = &label;
    healthBar.Canvas = &group;
    return healthBar;
}

GameObject& BuildWorldLabel(platform::Scene& scene, GameObject& parent, const std::string& name,
                            const std::string& text, const Vec4& colour) {
    GameObject& holder = scene.CreateObject(name, &parent.transform());
    holder.transform().SetLocalScale(platform::Vec3{WorldCanvasScale});
    auto& canvas = holder.AddComponent<platform::Canvas>(platform::CanvasRenderMode::WorldSpace);
    canvas.rectTransform().SetSizeDelta({120.0f, 40.0f});
    // No position is set, so the label's lower edge sits at the parent's origin until the caller
    // moves the returned holder.
    canvas.rectTransform().SetPivot({0.5f, 1.0f});
    holder.AddComponent<Scripts::UI::LookAtCamera>();
    GameObject& labelObject = UiChild(scene, name + " Text", holder);
    auto& label = labelObject.AddComponent<platform::Text>();
    label.SetText(text);
    label.SetFontSize(32.0f);
    label.SetColor(colour);
    labelObject.GetComponent<platform::RectTransform>()->Stretch();
    // The holder rather than the text object, so that moving it takes the canvas and text along.
    return holder;
}

}  // namespace level
