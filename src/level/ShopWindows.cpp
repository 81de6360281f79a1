/*
 * Builds the canvas with the gun shop, ability shop and chest reward windows, and wires their
 * widgets to the components that run them. BuildWindows makes the canvas and safe area, has Window
 * create each shop's frame, then fills it with one panel per gun or one row per ability. Level
 * data goes into the components' fields along with references to the texts and buttons they
 * update. Clicks are bound by method name, so renaming a handler means changing its string here as
 * well.
 */
#include "level/ShopWindows.h"

#include <algorithm>
#include <string>

#include "chests/ContainerRewardWindow.h"
#include "level/ChestWindow.h"
#include "level/UiParts.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/hud/SafeArea.h"
#include "ui/windows/AbilitiesUpgradesBehavior.h"
#include "ui/windows/GunPanel.h"
#include "ui/windows/GunsManager.h"
#include "ui/windows/StripLayout.h"
#include "ui/windows/WalletLabel.h"
#include "ui/windows/Windows.h"
#include "weapons/GunIndex.h"

namespace level {

using platform::GameObject;
using platform::Scene;
using platform::Vec2;
using platform::Vec4;

namespace {

// The canvas takes this as its sort order.
constexpr int WindowsSortOrder = 10;  // over the HUD
const Vec4 OwnedColour{0.22f, 0.3f, 0.4f, 1.0f};
const Vec4 SaleColour{0.3f, 0.27f, 0.16f, 1.0f};
const Vec4 LockedColour{0.2f, 0.2f, 0.22f, 1.0f};
const Vec4 Gold{1.0f, 0.78f, 0.25f, 1.0f};
const Vec4 BuyColour{0.2f, 0.62f, 0.3f, 1.0f};
const Vec4 UpgradeColour{0.2f, 0.45f, 0.8f, 1.0f};
const Vec4 CloseColour{0.75f, 0.25f, 0.22f, 1.0f};
const Vec4 RewardColour{0.55f, 0.3f, 0.75f, 1.0f};
// The price button's part of an entry's bottom line; the advertisement button takes the rest.
constexpr float PriceButtonEnd = 0.62f;
// The gap between the two buttons is 0.65 - 0.62 = 0.03 of the entry's width.
constexpr float RewardButtonStart = 0.65f;
const Vec4 Grey{0.7f, 0.7f, 0.72f, 1.0f};

// A hidden window filling the safe area over a shade: a frame with a title, a close button and
// a strip of entries. Returns the entries' parent.
template <class TWindow>
GameObject& Window(Scene& scene, GameObject& area, const std::string& name,
                   const std::string& title, TWindow*& window) {
    // The window's type is deduced from the pointer passed in, which is also where the new
    // component is returned. TWindow needs a _canvasGroup field and a method that can be bound as
    // "Close".
    const WindowShell shell = MakeWindowShell(scene, area, name, title);
    GameObject& root = *shell.root;
    GameObject& frame = *shell.frame;
    window = &root.AddComponent<TWindow>();
    window->_canvasGroup = &root.AddComponent<platform::CanvasGroup>();

    platform::Text& coins =
        Label(scene, name + " Coins", frame, "", 32.0f, Vec4{0.45f, 0.85f, 0.35f, 1.0f});
    coins.SetAlignment(platform::TextAlignment::MiddleLeft);
    auto& coinsRect = coins.rectTransform();
    // Equal anchors pin the label to a corner, so the size below is its real size and does not
    // grow with the frame.
    coinsRect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    coinsRect.SetPivot({0.0f, 0.0f});
    coinsRect.SetSizeDelta({260.0f, 60.0f});
    coinsRect.SetAnchoredPosition({24.0f, 14.0f});
    coins.gameObject().AddComponent<WalletLabel>()._label = &coins;

    platform::Button& close =
        MakeButton(scene, name + " Close", frame, "Close", CloseColour, *window, "Close");
    auto& closeRect = close.rectTransform();
    closeRect.SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    closeRect.SetPivot({1.0f, 0.0f});
    closeRect.SetSizeDelta({140.0f, 60.0f});
    closeRect.SetAnchoredPosition({-14.0f, 14.0f});

    GameObject& entries = UiChild(scene, name + " Entries", frame);
    // The inset of 92 leaves room for the coins and the Close button, whose far edges lie 14 + 60
    // = 74 units in.
    Rect(entries).Stretch({20.0f, 92.0f}, {20.0f, 20.0f});
    entries.AddComponent<StripLayout>();
    // The whole window is switched off through its root. Callers add their entries afterwards,
    // while it is already inactive.
    root.SetActive(false);
    return entries;
}

// Any name other than the two tested becomes a Rifle. ReadShops accepts only the three type names,
// so a misspelt one does not get this far.
WeaponType TypeOf(const std::string& name) {
    if (name == "Shotgun") {
        return WeaponType::Shotgun;
    }
    return name == "AutomaticRifle" ? WeaponType::AutomaticRifle : WeaponType::Rifle;
}

// The level's word Bought corresponds to the state Opened. Whatever is not one of the three tested
// names counts as Locked.
GunState StateOf(const std::string& name) {
    if (name == "Selected") {
        return GunState::Selected;
    }
    if (name == "Bought") {
        return GunState::Opened;
    }
    return name == "Sellable" ? GunState::Sellable : GunState::Locked;
}

// The colour follows the place in the shop, not the gun's type; position 2 takes the default
// branch.
Vec4 IconColour(int position) {
    switch (position) {
        case 0:
            return {0.85f, 0.85f, 0.9f, 1.0f};
        case 1:
            return {0.95f, 0.55f, 0.25f, 1.0f};
        default:
            return {0.45f, 0.85f, 0.95f, 1.0f};
    }
}

// Creates every widget a gun may need in any state and stores them in the panel without hiding
// any. Several share one place, so the panel has to choose which of them show.
GunPanel& BuildGunPanel(Scene& scene, GameObject& entries, const GunEntryData& data,
                        const std::string& unlockHint) {
    const std::string name = "Gun " + data.name;
    platform::Image& background = Panel(scene, name, entries, OwnedColour);
    GameObject& root = background.gameObject();
    auto& panel = root.AddComponent<GunPanel>();
    auto& select = root.AddComponent<platform::Button>();
    // The background is the button's graphic, which makes the whole entry the area to tap for
    // selecting the gun.
    select.SetTargetGraphic(&background);
    select.Bind(panel, "SelectBtnOnClick");

    GunData& gun = panel._gunData;
    gun.Name = data.name;
    gun.Icon = "Circle";
    gun.GunType = TypeOf(data.type);
    gun.State = StateOf(data.starts);
    gun.Cost = data.cost;
    gun.CostLevelUpgrade = data.upgradePrices;
    panel._backgrounds = {"", "", ""};
    // The order is owned, on sale, locked, with one colour for each entry of _backgrounds. The two
    // lists must keep the same length and order.
    panel._backgroundColors = {OwnedColour, SaleColour, LockedColour};

    platform::Image& frame = Panel(scene, name + " Frame", root, Gold);
    Place(frame.gameObject(), {0.0f, 0.0f}, {1.0f, 0.035f});
    // The strip and the icon discs let taps through, so that touching them still selects the gun.
    frame.SetRaycastTarget(false);
    panel._framePanel = &frame.gameObject();

    platform::Text& title = Label(scene, name + " Name", root, data.name, 32.0f);
    Place(title.gameObject(), {0.0f, 0.04f}, {1.0f, 0.17f});
    panel._nameGunPanel = &title;

    // The back disc is made first so that the icon is drawn over it. Their sizes, 104 and 84,
    // leave a gold ring (104 - 84) / 2 = 10 units wide.
    for (const bool back : {true, false}) {
        platform::Image& disc = Panel(scene, name + (back ? " Icon Back" : " Icon"), root,
                                      back ? Gold : IconColour(data.position));
        disc.SetSprite("Circle");
        disc.SetRaycastTarget(false);
        auto& rect = disc.rectTransform();
        rect.SetAnchors({0.5f, 0.33f}, {0.5f, 0.33f});
        rect.SetSizeDelta(Vec2{back ? 104.0f : 84.0f});
        if (back) {
            panel._backgroundIcon = &disc.gameObject();
        } else {
            panel._iconGun = &disc;
        }
    }

    platform::Text& level = Label(scene, name + " Level", root, "Level 1", 28.0f);
    Place(level.gameObject(), {0.0f, 0.5f}, {1.0f, 0.6f});
    panel._textLevel = &level;

    // The three captions made with this occupy the same rectangle. It returns the object, not the
    // text, because the panel's fields hold what is to be switched on or off.
    const auto caption = [&](const std::string& suffix, const std::string& text,
                             const Vec4& colour) -> GameObject* {
        platform::Text& label = Label(scene, name + " " + suffix, root, text, 26.0f, colour);
        Place(label.gameObject(), {0.0f, 0.6f}, {1.0f, 0.7f});
        return &label.gameObject();
    };
    panel._textSelected = caption("Selected", "Equipped", Gold);
    panel._textSelect = caption("Equip", "Tap to equip", Grey);
    panel._textUnlock = caption("Locked", unlockHint, Grey);

    // The address of the panel's cost text goes along, so the price can be changed on the button
    // later. The Buy button below does the same with its own text.
    platform::Button& upgrade = MakeButton(scene, name + " Upgrade", root, "Upgrade", UpgradeColour,
                                           panel, "UpgradeBtnOnClick", &panel._textCostUpgrade);
    Place(upgrade.gameObject(), {0.08f, 0.73f}, {PriceButtonEnd, 0.95f});
    panel._btnUpgrade = &upgrade.gameObject();
    platform::Button& buy = MakeButton(scene, name + " Buy", root, "Buy", BuyColour, panel,
                                       "SaleBtnOnClick", &panel._textCostSale);
    // This is the same rectangle as the Upgrade button's: a gun is either bought or upgraded, so
    // the two never need to be seen together.
    Place(buy.gameObject(), {0.08f, 0.73f}, {PriceButtonEnd, 0.95f});
    panel._btnSale = &buy.gameObject();
    // A free level or purchase for watching an advertisement.
    platform::Button& reward =
        MakeButton(scene, name + " Reward", root, "Free", RewardColour, panel, "RewardBtnOnClick");
    Place(reward.gameObject(), {RewardButtonStart, 0.73f}, {0.92f, 0.95f});
    panel._btnReward = &reward.gameObject();
    return panel;
}

// Addresses of the shop's fields for one ability, which let a single builder fill three separate
// sets. They are used only during the call to BuildAbilityRow.
struct AbilityRowParts {
    platform::Handle<platform::Text>* value;
    platform::Handle<platform::Text>* cost;
    platform::Handle<platform::Button>* buy;
    platform::Handle<platform::Button>* ads;
};

// The row name is part of the handler names: "Speed" binds "BuySpeed" and "ShowAdsSpeed", so it
// must match the shop's methods exactly. The title is only shown, which is why the Health row can
// read "Max health".
void BuildAbilityRow(Scene& scene, GameObject& entries, AbilitiesUpgradesBehavior& shop,
                     const std::string& row, const std::string& title,
                     const AbilityRowParts& parts) {
    const std::string name = "Ability " + row;
    platform::Image& background = Panel(scene, name, entries, OwnedColour);
    GameObject& root = background.gameObject();
    platform::Text& heading = Label(scene, name + " Name", root, title, 32.0f, Gold);
    Place(heading.gameObject(), {0.0f, 0.04f}, {1.0f, 0.22f});
    platform::Text& value = Label(scene, name + " Value", root, "", 40.0f);
    Place(value.gameObject(), {0.0f, 0.28f}, {1.0f, 0.6f});
    *parts.value = &value;
    // The cost handle is passed on to MakeButton, while the other three parts are assigned here.
    platform::Button& buy =
        MakeButton(scene, name + " Buy", root, "Buy", BuyColour, shop, "Buy" + row, parts.cost);
    Place(buy.gameObject(), {0.08f, 0.7f}, {PriceButtonEnd, 0.93f});
    *parts.buy = &buy;
    platform::Button& ads =
        MakeButton(scene, name + " Reward", root, "Free", RewardColour, shop, "ShowAds" + row);
    Place(ads.gameObject(), {RewardButtonStart, 0.7f}, {0.92f, 0.93f});
    *parts.ads = &ads;
}

}  // namespace

Windows& BuildWindows(Scene& scene, const LevelData& level) {
    GameObject& root = scene.CreateObject("Windows");
    auto& canvas = root.AddComponent<platform::Canvas>();
    canvas.SetScaleMode(platform::CanvasScaleMode::ScaleWithScreenSize);
    canvas.SetReferenceResolution({1280.0f, 720.0f});
    // Halfway between width and height: a portrait phone keeps the same text size.
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetSortOrder(WindowsSortOrder);
    auto& windows = root.AddComponent<Windows>();

    GameObject& area = UiChild(scene, "Windows Safe Area", root);
    area.AddComponent<platform::Canvas>();
    Rect(area).Stretch();
    area.AddComponent<Scripts::UI::SafeArea>();

    GunsManager* gunShop = nullptr;
    GameObject& guns = Window(scene, area, "Gun Shop", "Guns", gunShop);
    // The level is const, so a copy is sorted. Positions are distinct after ReadShops, so no tie
    // can leave the order open.
    std::vector<GunEntryData> ordered = level.shops.guns;
    std::sort(ordered.begin(), ordered.end(),
              [](const GunEntryData& a, const GunEntryData& b) { return a.position < b.position; });
    // Buying the gun at the shotgun's place puts the next one on sale.
    const auto shotgun = std::find_if(ordered.begin(), ordered.end(), [](const GunEntryData& gun) {
        // The match is on position alone; the type given to the gun there plays no part.
        return gun.position == static_cast<int>(GunIndex::Shotgun);
    });
    // The same hint goes to every panel, whatever state its gun starts in. If the gun at that
    // position is called Boom, it reads "Buy the Boom first"; without such a gun the general text
    // is used.
    const std::string unlockHint =
        shotgun != ordered.end() ? "Buy the " + shotgun->name + " first" : "Not on sale yet";
    for (const GunEntryData& gun : ordered) {
        // Panels are appended in sorted order, so _guns and the strip of entries list the guns
        // alike.
        gunShop->_guns.emplace_back(&BuildGunPanel(scene, guns, gun, unlockHint));
    }
    windows._gunShop = gunShop;

    AbilitiesUpgradesBehavior* abilities = nullptr;
    GameObject& rows = Window(scene, area, "Ability Shop", "Abilities", abilities);
    // All three tables are in place before the rows are built. Values and prices stay paired by
    // index, as ReadShops checked.
    abilities->_capacityValues = level.shops.capacity.values;
    abilities->_capacityPrices = level.shops.capacity.prices;
    abilities->_speedValues = level.shops.speed.values;
    abilities->_speedPrices = level.shops.speed.prices;
    abilities->_healthValues = level.shops.health.values;
    abilities->_healthPrices = level.shops.health.prices;
    BuildAbilityRow(scene, rows, *abilities, "Capacity", "Capacity",
                    {&abilities->_capacityValueTxt, &abilities->_capacityCostTxt,
                     &abilities->_buyCapacityBtn, &abilities->_showAdsCapacityBtn});
    BuildAbilityRow(scene, rows, *abilities, "Speed", "Speed",
                    {&abilities->_speedValueTxt, &abilities->_speedCostTxt,
                     &abilities->_buySpeedBtn, &abilities->_showAdsSpeedBtn});
    BuildAbilityRow(scene, rows, *abilities, "Health", "Max health",
                    {&abilities->_healthValueTxt, &abilities->_healthCostTxt,
                     &abilities->_buyHealthBtn, &abilities->_showAdsHealthBtn});
    windows._abilitiesShop = abilities;
    // The chest window shares the safe area with the shops but is built elsewhere from its own
    // part of the level.
    windows._containerRewardWindow = &BuildChestWindow(scene, area, level.chestWindow);
    return windows;
}

}  // namespace level
