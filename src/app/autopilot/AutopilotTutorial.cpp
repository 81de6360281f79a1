#include "app/autopilot/AutopilotTutorial.h"

#include <string>

namespace app {

namespace {

constexpr const char* UpgradeWeapon = "Upgrade Weapon!";
constexpr const char* UpgradeAbility = "Upgrade Ability!";

// While "Upgrade Weapon!" or "Upgrade Ability!" shows, walks to the marked shop; in the gun shop
// taps the cheapest upgrade the wallet pays for (the shop goal would keep the coins for the
// shotgun), keeping the coins the mine needs while it is shut. A visit is not repeated until
// the wallet has grown.
class FollowUpgradeCaption : public AutopilotGoal {
public:
    const char* Name() const override { return "follow the tutorial"; }
    float Priority(const AutopilotView& view, const AutopilotMemory&) override {
        const bool weapon = view.caption == UpgradeWeapon;
        if (!weapon && view.caption != UpgradeAbility) {
            return 0.0f;
        }
        if (view.windowShown) {
            visited_ = Spare(view);
            return weapon && view.openWindow == "Gun Shop" && Upgrade(view) != nullptr ? 99.5f
                                                                                       : 0.0f;
        }
        if (!view.tutorialMark) {
            return 0.0f;
        }
        // There and no window came up (it was closed under the figure's feet): as good as a
        // visit.
        if (GroundDistance(view.figure, *view.tutorialMark) < Arrived) {
            visited_ = Spare(view);
        }
        return Spare(view) > visited_ ? 57.0f : 0.0f;
    }
    AutopilotOrder Order(const AutopilotView& view, const AutopilotMemory&) override {
        if (view.windowShown) {
            return {std::nullopt, 0.5f, Upgrade(view)->name};
        }
        return {*view.tutorialMark, 0.2f, {}};
    }

private:
    static constexpr int Reserve =
        50;  // coins kept for the mine while it is shut, as shopping does

    static int Spare(const AutopilotView& view) { return view.coins - (view.mine ? Reserve : 0); }

    static const AutopilotView::ShopButton* Upgrade(const AutopilotView& view) {
        const AutopilotView::ShopButton* pick = nullptr;
        const std::string tail = " Upgrade";
        for (const AutopilotView::ShopButton& button : view.buttons) {
            const bool upgrade =
                button.name.size() > tail.size() &&
                button.name.compare(button.name.size() - tail.size(), tail.size(), tail) == 0;
            if (upgrade && button.enabled && button.price > 0 && button.price <= Spare(view) &&
                (pick == nullptr || button.price < pick->price)) {
                pick = &button;
            }
        }
        return pick;
    }

    static constexpr float Arrived = 1.0f;  // units from the mark

    int visited_ = 0;  // the spare coins when the shop was last visited  // the wallet when a shop
                       // window last showed
};

constexpr float OnTheMark = 0.5f;  // units between a pad's centre and the mark standing on it

// While "Build Turret!" shows and the wallet pays the marked field, walks onto it: the field the
// caption asks for, not the cheapest one the build goal would pick.
class FollowBuildCaption : public AutopilotGoal {
public:
    const char* Name() const override { return "follow the tutorial"; }
    float Priority(const AutopilotView& view, const AutopilotMemory&) override {
        return Marked(view) != nullptr ? 61.0f : 0.0f;  // over building
    }
    AutopilotOrder Order(const AutopilotView& view, const AutopilotMemory&) override {
        return {Marked(view)->pad, 0.3f, {}};
    }

private:
    static const AutopilotView::Field* Marked(const AutopilotView& view) {
        if (view.caption != "Build Turret!" || !view.tutorialMark) {
            return nullptr;
        }
        for (const AutopilotView::Field& field : view.fields) {
            if (GroundDistance(field.pad, *view.tutorialMark) < OnTheMark && field.price > 0 &&
                field.price <= view.coins) {
                return &field;
            }
        }
        return nullptr;
    }
};

// While "Delivery Ammo!" shows and it carries ammunition loaded to the full, unloads it at the
// marked turret rather than the emptiest one.
class FollowDeliveryCaption : public AutopilotGoal {
public:
    const char* Name() const override { return "follow the tutorial"; }
    float Priority(const AutopilotView& view, const AutopilotMemory&) override {
        const bool loading = view.hasAmmoPoint && view.stack < view.stackCapacity &&
                             GroundDistance(view.figure, view.ammoPoint) < 1.0f;
        return !loading && Marked(view) != nullptr ? 71.0f : 0.0f;  // over delivering elsewhere
    }
    AutopilotOrder Order(const AutopilotView& view, const AutopilotMemory&) override {
        return {Marked(view)->pad, 0.3f, {}};
    }

private:
    static const AutopilotView::Turret* Marked(const AutopilotView& view) {
        if (view.caption != "Delivery Ammo!" || !view.tutorialMark ||
            view.carrying != AutopilotView::Carrying::Ammo) {
            return nullptr;
        }
        for (const AutopilotView::Turret& turret : view.turrets) {
            if (GroundDistance(turret.pad, *view.tutorialMark) < OnTheMark &&
                turret.ammunition < turret.capacity) {
                return &turret;
            }
        }
        return nullptr;
    }
};

}  // namespace

std::vector<std::unique_ptr<AutopilotGoal>> TutorialGoals() {
    std::vector<std::unique_ptr<AutopilotGoal>> goals;
    goals.push_back(std::make_unique<FollowBuildCaption>());
    goals.push_back(std::make_unique<FollowDeliveryCaption>());
    goals.push_back(std::make_unique<FollowUpgradeCaption>());
    return goals;
}

}  // namespace app
