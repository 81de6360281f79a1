/*
 * Reads a level's advertisement timings and builds the objects that use them: the policy, the
 * provider with the mediation beside it, and the overlay screen. ReadAds yields plain numbers, and
 * BuildAds copies them into the components once these exist. The overlay is then built under the
 * provider's object and hands its root, countdown and close button back to the provider. The
 * analytics object is built on its own and takes no settings.
 */
#include "level/Ads.h"

#include "ads/AdProvider.h"
#include "ads/AdsController.h"
#include "ads/AdsMediation.h"
#include "analytics/AnalyticsStartupCheck.h"
#include "analytics/StartGameAnalytics.h"
#include "core/ProcessContext.h"
#include "level/LevelReading.h"
#include "level/UiParts.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/hud/SafeArea.h"

namespace level {

using platform::GameObject;
using platform::Vec4;

namespace {

constexpr int OverlaySortOrder = 100;  // over the HUD and every window
const Vec4 Backdrop{0.05f, 0.06f, 0.09f, 1.0f};
const Vec4 Card{0.16f, 0.2f, 0.28f, 1.0f};
const Vec4 Gold{1.0f, 0.78f, 0.25f, 1.0f};
const Vec4 Crystal{0.45f, 0.8f, 1.0f, 1.0f};
const Vec4 Note{0.45f, 0.85f, 0.35f, 1.0f};
const Vec4 CloseColour{0.75f, 0.25f, 0.22f, 1.0f};

// The house advertisement: an opaque screen that takes every press, with the game's own icons,
// its name and a line of praise, the word "Advertisement", the countdown and the close control.
void BuildOverlay(platform::Scene& scene, GameObject& parent, AdProvider& provider) {
    GameObject& root = UiChild(scene, "Advertisement", parent);
    auto& canvas = root.AddComponent<platform::Canvas>();
    canvas.SetScaleMode(platform::CanvasScaleMode::ScaleWithScreenSize);
    canvas.SetReferenceResolution({1280.0f, 720.0f});
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetSortOrder(OverlaySortOrder);
    provider._overlay = &root;

    platform::Image& backdrop = Panel(scene, "Advertisement Backdrop", root, Backdrop);
    backdrop.rectTransform().Stretch();
    // The content hangs in a child of the backdrop, so whatever SafeArea does to that child's
    // rectangle leaves the backdrop itself stretched over the whole canvas.
    GameObject& area = UiChild(scene, "Advertisement Safe Area", backdrop.gameObject());
    Rect(area).Stretch();
    area.AddComponent<Scripts::UI::SafeArea>();

    platform::Text& heading = Label(scene, "Advertisement Title", area, "Advertisement", 30.0f,
                                    Vec4{0.75f, 0.75f, 0.78f, 1.0f});
    Place(heading.gameObject(), {0.0f, 0.02f}, {1.0f, 0.1f});

    platform::Image& card = Panel(scene, "Advertisement Card", area, Card);
    Place(card.gameObject(), {0.18f, 0.14f}, {0.82f, 0.84f});
    // Each icon is 0.18 of the card wide. Lefts of 0.22, 0.41 and 0.6 leave gaps of 0.01 and fill
    // 0.22 to 0.78, which is centred on the card.
    const auto icon = [&](const std::string& name, const char* sprite, const Vec4& colour,
                          float left) {
        platform::Image& image = Panel(scene, "Advertisement " + name, card.gameObject(), colour);
        image.SetSprite(sprite);
        // An icon takes no press itself; the screen beneath it still does.
        image.SetRaycastTarget(false);
        Place(image.gameObject(), {left, 0.08f}, {left + 0.18f, 0.4f});
    };
    icon("Crystal", "crystal", Crystal, 0.22f);
    icon("Banknote", "banknote", Note, 0.41f);
    icon("Hostage", "hostage", Gold, 0.6f);
    platform::Text& name =
        Label(scene, "Advertisement Name", card.gameObject(), "REDOUBT", 64.0f, Gold);
    Place(name.gameObject(), {0.0f, 0.44f}, {1.0f, 0.64f});
    platform::Text& line = Label(scene, "Advertisement Line", card.gameObject(),
                                 "Hold the walls. Free them all.", 30.0f);
    Place(line.gameObject(), {0.0f, 0.66f}, {1.0f, 0.8f});

    platform::Text& countdown = Label(scene, "Advertisement Countdown", area, "", 40.0f);
    Place(countdown.gameObject(), {0.84f, 0.02f}, {0.98f, 0.12f});
    provider._countdown = &countdown;

    platform::Button& close =
        MakeButton(scene, "Advertisement Close", area, "Close", CloseColour, provider, "Close");
    // Shares the countdown's corner: 0.82 to 0.98 across encloses the countdown's 0.84 to 0.98, so
    // moving one means moving the other.
    Place(close.gameObject(), {0.82f, 0.02f}, {0.98f, 0.12f});
    provider._closeButton = &close.gameObject();
}

}  // namespace

AdsData ReadAds(const JsonReader& reader) {
    Members m(reader);
    AdsData ads;
    // The two waits may reach 1.0e6 while the two durations stop at 3600; zero is within the range
    // of all four.
    ads.interstitialInterval = Float(m.At("interstitialInterval"), 0.0, 1.0e6);
    ads.firstInterstitialAfter = Float(m.At("firstInterstitialAfter"), 0.0, 1.0e6);
    ads.interstitialDuration = Float(m.At("interstitialDuration"), 0.0, 3600.0);
    ads.rewardedDuration = Float(m.At("rewardedDuration"), 0.0, 3600.0);
    m.Done();
    return ads;
}

void BuildAds(platform::Scene& scene, const AdsData& ads) {
    auto& policy = scene.CreateObject("AdsController").AddComponent<AdsController>();
    // The interval and the starting time are separate settings, so the first advertisement can be
    // timed apart from the later ones.
    policy._timeAds = ads.interstitialInterval;
    policy._currentTime = ads.firstInterstitialAfter;

    platform::GameObject& root = scene.CreateObject("AdsMediation");
    auto& provider = root.AddComponent<AdProvider>();
    // This one comes from the process context and not from the level's data, so a level cannot set
    // it.
    provider.fill = Scripts::Infrastructure::ProcessContext::Current().outside().adFill;
    provider._interstitialDuration = ads.interstitialDuration;
    provider._rewardedDuration = ads.rewardedDuration;
    root.AddComponent<AdsMediation>()._manager = &provider;
    // Comes last because the overlay stores its parts in the provider and ties the close button to
    // it. Lying under the same root, those parts share the provider's object tree.
    BuildOverlay(scene, root, provider);
}

void BuildAnalytics(platform::Scene& scene) {
    GameObject& root = scene.CreateObject("Analytics");
    root.AddComponent<Scripts::Analytics::AnalyticsStartupCheck>();
    root.AddComponent<Scripts::Analytics::StartGameAnalytics>();
}

}  // namespace level
