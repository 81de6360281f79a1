/*
 * Reads the chest reward window's data and builds its UI: a money row, a wheel of slots and two
 * buttons in one centred column. ReadChestWindow insists on one entry per wheel slot, and
 * BuildChestWindow relies on that: rewards and slot widgets go into two separate lists matched by
 * index. The slots hang under the disc that turns, while the pointer stays outside it. Positions
 * count y downwards from the anchor point. The window is wired completely, then hidden.
 */
#include "level/ChestWindow.h"

#include <cmath>
#include <string>

#include "chests/ContainerRewardWindow.h"
#include "chests/RewardedWheel.h"
#include "chests/WheelSlot.h"
#include "level/LevelReading.h"
#include "level/UiParts.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace level {

using platform::GameObject;
using platform::Scene;
using platform::Vec2;
using platform::Vec4;

namespace {

const Vec4 Gold{1.0f, 0.78f, 0.25f, 1.0f};
const Vec4 WheelRim{0.55f, 0.4f, 0.15f, 1.0f};
// Used in turn for even and odd slots. As the wheel has an even number of slots, the last and the
// first also differ.
const Vec4 SlotColours[2] = {{0.24f, 0.27f, 0.36f, 1.0f}, {0.32f, 0.24f, 0.3f, 1.0f}};
const Vec4 ClaimColour{0.2f, 0.62f, 0.3f, 1.0f};
const Vec4 SpinColour{0.55f, 0.3f, 0.75f, 1.0f};

// The window's content, in units of the reference screen: a column that fits a landscape and a
// portrait screen alike.
constexpr Vec2 ColumnSize{560.0f, 540.0f};
constexpr float MoneyRowHeight = 56.0f;
// Down the column of 540: the money row takes 0 to 56, the wheel 76 to 436, and the buttons,
// standing on the bottom edge, 470 to 540. Making the wheel more than 34 units larger would push
// it into the buttons.
constexpr float WheelTop = 76.0f;
constexpr float WheelSize = 360.0f;
// Slots of 92 just fit at this distance: they reach out to 122 + 46 = 168 of the disc's radius of
// 170, and neighbouring centres are about 93.4 apart, so the circles do not overlap.
constexpr float SlotRadius = 122.0f;  // from the wheel's centre to a slot's
constexpr Vec2 SlotSize{92.0f, 92.0f};
// Two of these side by side take 520 of the column's 560, which leaves 40 between them.
constexpr Vec2 ButtonSize{260.0f, 70.0f};

// A rectangle of fixed size: `pivot` of it sits `position` away from the `anchor` point of its
// parent (fractions, y down).
void Pin(GameObject& object, const Vec2& anchor, const Vec2& pivot, const Vec2& size,
         const Vec2& position) {
    auto& rect = Rect(object);
    // With both anchors on one point the rectangle does not stretch with its parent, so the size
    // delta is its actual size.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
}

platform::Image& Disc(Scene& scene, const std::string& name, GameObject& parent,
                      const Vec4& colour) {
    platform::Image& disc = Panel(scene, name, parent, colour);
    disc.SetSprite("Circle");
    // Discs are decoration, so they must not catch presses.
    disc.SetRaycastTarget(false);
    return disc;
}

// Slot i sits 45·i degrees clockwise of the pointer, turned to face outwards, so that a turn
// of the wheel to 45·i degrees (counter-clockwise) brings it under the pointer.
WheelSlot& BuildSlot(Scene& scene, GameObject& disc, int index) {
    const std::string name = "Chest Slot " + std::to_string(index);
    const float degrees = RewardedWheel::SlotAngle * static_cast<float>(index);
    const float radians = degrees * 3.14159265f / 180.0f;
    platform::Image& back = Disc(scene, name, disc, SlotColours[index % 2]);
    GameObject& root = back.gameObject();
    // The minus before the cosine is there because y points down: slot 0 lands at (0, -122),
    // straight above the centre, and slot 2, at 90 degrees, at (122, 0), to its right.
    Pin(root, {0.5f, 0.5f}, {0.5f, 0.5f}, SlotSize,
        {SlotRadius * std::sin(radians), -SlotRadius * std::cos(radians)});
    // Negative angles turn clockwise. Slot 2 is turned by -90, so its top points right, away from
    // the centre.
    root.transform().SetLocalEulerAngles({0.0f, 0.0f, -degrees});

    auto& slot = root.AddComponent<WheelSlot>();
    platform::Image& icon = Panel(scene, name + " Icon", root, Vec4{1.0f});
    icon.SetRaycastTarget(false);
    icon.SetPreserveAspect(true);
    // The icon fills the upper half of the slot and the amount the lower half. Both are left
    // without content here; the rewards themselves go to the window as numbers.
    Place(icon.gameObject(), {0.22f, 0.08f}, {0.78f, 0.5f});
    slot._image = &icon;
    platform::Text& amount = Label(scene, name + " Amount", root, "", 30.0f);
    Place(amount.gameObject(), {0.0f, 0.5f}, {1.0f, 0.92f});
    slot._amountLabel = &amount;
    return slot;
}

}  // namespace

ChestWindowData ReadChestWindow(const JsonReader& reader) {
    Members m(reader);
    ChestWindowData window;
    window.baseMoney = Amount(m.At("baseMoney"));
    const JsonReader slots = m.At("slots");
    const auto wheel = static_cast<std::size_t>(RewardedWheel::SlotCount);
    // Checked ahead of ForEach, which gets the same count as both its limits, so that the message
    // can give both numbers: seven entries for a wheel of eight yield "must hold 8 slots, one for
    // each on the wheel, not 7". A value that is not an array is left to ForEach.
    if (slots.IsArray() && slots.Size() != wheel) {
        slots.Fail("must hold " + std::to_string(wheel) +
                   " slots, one for each on the wheel, not " + std::to_string(slots.Size()));
    }
    ForEach(slots, wheel, wheel, [&](const JsonReader& entry) {
        Members s(entry);
        ChestSlotData slot;
        // Tests whether the members are present, not their values. One of them is enough, and the
        // absent one counts as 0: a slot with only 5 gems becomes 0 coins and 5 gems.
        if (!s.Has("coins") && !s.Has("gems")) {
            entry.Fail("a slot gives coins or gems");
        }
        slot.coins = s.Has("coins") ? Amount(s.At("coins")) : 0;
        slot.gems = s.Has("gems") ? Amount(s.At("gems")) : 0;
        s.Done();
        window.slots.push_back(slot);
    });
    m.Done();
    return window;
}

ContainerRewardWindow& BuildChestWindow(Scene& scene, GameObject& area,
                                        const ChestWindowData& data) {
    const WindowShell shell = MakeWindowShell(scene, area, "Chest Window", "Chest");
    auto& window = shell.root->AddComponent<ContainerRewardWindow>();
    window._canvasGroup = &shell.root->AddComponent<platform::CanvasGroup>();
    window._moneyAmount = data.baseMoney;
    // Keeps the order of the data, so reward i belongs to the slot widget i added further down.
    // The number of entries is not checked again here.
    for (const ChestSlotData& slot : data.slots) {
        window._slotRewards.push_back({slot.coins, slot.gems});
    }

    GameObject& column = UiChild(scene, "Chest Column", *shell.frame);
    // Sits 30 units below the middle of the frame.
    Pin(column, {0.5f, 0.5f}, {0.5f, 0.5f}, ColumnSize, {0.0f, 30.0f});

    // the base money: a banknote and its amount
    platform::Image& note =
        Panel(scene, "Chest Money Icon", column, Vec4{0.45f, 0.85f, 0.35f, 1.0f});
    note.SetSprite("banknote");
    note.SetRaycastTarget(false);
    // The icon's right edge ends 8 left of the column's middle and the label starts 8 right of it,
    // so the pair keeps a gap of 16 however long the amount is.
    Pin(note.gameObject(), {0.5f, 0.0f}, {1.0f, 0.0f}, {MoneyRowHeight * 1.4f, MoneyRowHeight},
        {-8.0f, 0.0f});
    platform::Text& money = Label(scene, "Chest Money", column, "", 44.0f, Gold);
    money.SetAlignment(platform::TextAlignment::MiddleLeft);
    Pin(money.gameObject(), {0.5f, 0.0f}, {0.0f, 0.0f}, {200.0f, MoneyRowHeight}, {8.0f, 0.0f});
    window._moneyAmountLabel = &money;

    // the wheel: a rim, the turning disc with its slots, a hub, and the pointer over the top
    GameObject& holder = UiChild(scene, "Chest Wheel", column);
    Pin(holder, {0.5f, 0.0f}, {0.5f, 0.0f}, Vec2{WheelSize}, {0.0f, WheelTop});
    auto& wheel = holder.AddComponent<RewardedWheel>();
    Rect(Disc(scene, "Chest Wheel Rim", holder, WheelRim).gameObject()).Stretch();
    platform::Image& disc =
        Disc(scene, "Chest Wheel Disc", holder, Vec4{0.16f, 0.18f, 0.24f, 1.0f});
    // Inset by 10 on each side, the disc is 340 across inside a rim of 360, leaving a visible ring
    // 10 wide.
    disc.rectTransform().Stretch({10.0f, 10.0f}, {10.0f, 10.0f});
    // Only the disc and the slots under it turn. The rim, the hub and the pointer are outside it
    // and keep still.
    wheel._rotationRoot = &disc.gameObject();
    for (int i = 0; i < RewardedWheel::SlotCount; ++i) {
        window._slots.emplace_back(&BuildSlot(scene, disc.gameObject(), i));
    }
    platform::Image& hub = Disc(scene, "Chest Wheel Hub", holder, WheelRim);
    Pin(hub.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, Vec2{64.0f}, Vec2{0.0f});
    platform::Image& pointer = Panel(scene, "Chest Wheel Pointer", column, Gold);
    pointer.SetSprite("pointer");
    pointer.SetRaycastTarget(false);
    // Spans 62 to 110 down the column, so it starts 14 above the wheel and reaches 34 into it,
    // over the slot at the top.
    Pin(pointer.gameObject(), {0.5f, 0.0f}, {0.5f, 0.0f}, {44.0f, 48.0f}, {0.0f, WheelTop - 14.0f});
    window._rewardedWheel = &wheel;

    // The two buttons have different targets: this one calls on the window, the spin button on the
    // wheel.
    platform::Button& claim =
        MakeButton(scene, "Chest Claim", column, "Claim", ClaimColour, window, "Claim");
    Pin(claim.gameObject(), {0.0f, 1.0f}, {0.0f, 1.0f}, ButtonSize, Vec2{0.0f});
    window._claimButton = &claim;
    platform::Button& spin =
        MakeButton(scene, "Chest Spin", column, "Spin (ad)", SpinColour, wheel, "Spin");
    Pin(spin.gameObject(), {1.0f, 1.0f}, {1.0f, 1.0f}, ButtonSize, Vec2{0.0f});
    wheel._spinButton = &spin;

    // Hidden only after the wiring is complete; the returned window is therefore inactive until
    // something opens it.
    shell.root->SetActive(false);
    return window;
}

}  // namespace level
