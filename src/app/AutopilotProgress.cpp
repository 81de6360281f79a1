#include "app/AutopilotProgress.h"

#include <algorithm>
#include <string>

namespace app {

namespace {

using platform::Vec3;
using Opener = AutopilotView::Opener;

constexpr float OnField = 0.6f;  // units from a field's middle that count as standing on it
constexpr float OnStock = 1.1f;  // the stock's pad reaches further than the fence lets one walk

// Whether the straight way from the base to `to` is free of the barriers between the zones.
bool Reachable(const AutopilotView& view, const Vec3& to) {
    const Vec3 from = view.hasBase ? view.base.Center() : view.figure;
    constexpr int Samples = 64;
    for (int i = 0; i <= Samples; ++i) {
        const Vec3 at = from + (to - from) * (static_cast<float>(i) / Samples);
        for (const AutopilotView::Area& barrier : view.barriers) {
            if (barrier.Contains(at, 0.5f)) {
                return false;
            }
        }
    }
    return true;
}

class OpenMine : public AutopilotGoal {
public:
    const char* Name() const override { return "open the mine"; }
    float Priority(const AutopilotView& view, const AutopilotMemory&) override {
        return view.mine && view.mine->price > 0 && view.coins >= view.mine->price ? 62.0f : 0.0f;
    }
    AutopilotOrder Order(const AutopilotView& view, const AutopilotMemory&) override {
        return {view.mine->pad, 0.3f, {}};
    }
};

class GatherGems : public AutopilotGoal {
public:
    const char* Name() const override { return "gather gems"; }
    float Priority(const AutopilotView& view, const AutopilotMemory&) override {
        if (!view.hasStock || view.stockGems == 0) {
            return 0.0f;
        }
        // Stepping on the stock sends what lies there; a while on it, then off again.
        if (GroundDistance(view.figure, view.stock) < OnStock) {
            if (view.now - arrived_ > StaySeconds) {
                return 0.0f;
            }
            return 86.0f;
        }
        arrived_ = view.now;
        return view.stockGems >= Worth ? 52.0f : 0.0f;
    }
    AutopilotOrder Order(const AutopilotView& view, const AutopilotMemory&) override {
        if (GroundDistance(view.figure, view.stock) < OnStock) {
            return {};
        }
        // Its near corner, clear of the upgrade pad behind it.
        return {view.stock + Vec3{0.5f, 0.0f, -0.5f}, 0.3f, {}};
    }

private:
    static constexpr int Worth = 3;             // gems on the stock worth the walk
    static constexpr double StaySeconds = 1.5;  // for the gems to fly to the figure
    double arrived_ = 0.0;
};

// The next zone the gems on the HUD pay for. The field takes its price only to one who stays
// on it: after a filling delay a gem at a time. A field that stops taking them ("stalled") is
// stepped off and back on.
class OpenZone : public AutopilotGoal {
public:
    const char* Name() const override { return "open a zone"; }
    float Priority(const AutopilotView& view, const AutopilotMemory&) override {
        const Opener* field = Next(view);
        if (field == nullptr) {
            return 0.0f;
        }
        const bool on = GroundDistance(view.figure, field->pad) < OnField;
        if (on && field->zone == zone_ && field->price != lastPrice_) {
            lastPrice_ = field->price;
            since_ = view.now;
        } else if (!on && view.now >= stepOffUntil_) {
            since_ = view.now;
            lastPrice_ = -1;
        }
        zone_ = field->zone;
        if (on && view.now - since_ > StallSeconds) {
            stepOffUntil_ = view.now + StepOffSeconds;
            since_ = view.now;
        }
        if (on || view.now < stepOffUntil_) {
            return 86.0f;
        }
        return view.gems >= field->price ? 65.0f : 0.0f;
    }
    AutopilotOrder Order(const AutopilotView& view, const AutopilotMemory&) override {
        const Opener* field = Next(view);
        if (view.now < stepOffUntil_) {
            const Vec3 away = view.hasBase ? view.base.Center() : view.figure;
            return {field->pad + platform::Normalized(away - field->pad) * 2.5f, 0.3f, {}};
        }
        if (GroundDistance(view.figure, field->pad) < OnField) {
            return {};
        }
        return {field->pad, 0.2f, {}};
    }

private:
    static constexpr double StallSeconds = 3.5;    // on the field with its price unchanged
    static constexpr double StepOffSeconds = 1.0;  // off it before stepping back on

    static const Opener* Next(const AutopilotView& view) {
        const Opener* next = nullptr;
        for (const Opener& field : view.zoneFields) {
            if (field.price > 0 && Reachable(view, field.pad) &&
                (next == nullptr || field.zone < next->zone)) {
                next = &field;
            }
        }
        return next;
    }

    int zone_ = 0;
    int lastPrice_ = -1;
    double since_ = 0.0;
    double stepOffUntil_ = -1.0;
};

// The nearest hostage the way to which is open; it is freed by standing on it a while.
class FreeHostage : public AutopilotGoal {
public:
    const char* Name() const override { return "free a hostage"; }
    float Priority(const AutopilotView& view, const AutopilotMemory&) override {
        const Vec3* hostage = Nearest(view);
        if (hostage == nullptr) {
            return 0.0f;
        }
        return GroundDistance(view.figure, *hostage) < OnField ? 86.0f : 52.0f;
    }
    AutopilotOrder Order(const AutopilotView& view, const AutopilotMemory&) override {
        const Vec3* hostage = Nearest(view);
        if (GroundDistance(view.figure, *hostage) < OnField) {
            return {};
        }
        return {*hostage, 0.2f, {}};
    }

private:
    static const Vec3* Nearest(const AutopilotView& view) {
        const Vec3* nearest = nullptr;
        for (const Vec3& hostage : view.hostages) {
            if (Reachable(view, hostage) &&
                (nearest == nullptr ||
                 GroundDistance(view.figure, hostage) < GroundDistance(view.figure, *nearest))) {
                nearest = &hostage;
            }
        }
        return nearest;
    }
};

// Walks onto a shop's field with coins to spare, buys what the window shows it can afford,
// one tap a tick, and closes the window when nothing more is for it.
class Shop : public AutopilotGoal {
public:
    const char* Name() const override { return "shop"; }
    float Priority(const AutopilotView& view, const AutopilotMemory&) override {
        if (!view.openWindow.empty()) {
            return 99.0f;
        }
        const Vec3* shop = Wanted(view);
        if (shop == nullptr) {
            target_ = nullptr;
            return 0.0f;
        }
        return 55.0f;
    }
    AutopilotOrder Order(const AutopilotView& view, const AutopilotMemory&) override {
        if (!view.openWindow.empty()) {
            return Buy(view);
        }
        return {*Wanted(view), 0.2f, {}};
    }

private:
    static constexpr int Reserve = 50;  // coins kept for the mine while it is shut

    // The shop worth the walk now, if any.
    const Vec3* Wanted(const AutopilotView& view) {
        const int spare = view.coins - (view.mine ? Reserve : 0);
        if (view.hasGunShop && !shotgunBought_ && spare >= shotgunPrice_ &&
            GroundDistance(view.figure, view.gunShop) > 1.5f) {
            return &view.gunShop;
        }
        if (view.hasAbilityShop && abilityPrice_ > 0 && spare >= abilityPrice_ &&
            GroundDistance(view.figure, view.abilityShop) > 1.5f) {
            return &view.abilityShop;
        }
        return nullptr;
    }

    AutopilotOrder Buy(const AutopilotView& view) {
        const bool guns = view.openWindow == "Gun Shop";
        bool shotgunShown = false;
        int cheapest = -1;
        const AutopilotView::ShopButton* pick = nullptr;
        for (const AutopilotView::ShopButton& button : view.buttons) {
            const bool mine = (button.name.rfind("Gun ", 0) == 0) == guns;
            if (!mine || button.price <= 0) {
                continue;
            }
            shotgunShown = shotgunShown || button.name == "Gun Shotgun Buy";
            if (cheapest < 0 || button.price < cheapest) {
                cheapest = button.price;
            }
            if (button.enabled && button.price <= view.coins &&
                (pick == nullptr || button.price < pick->price)) {
                pick = &button;
            }
        }
        if (pick != nullptr) {
            return {std::nullopt, 0.5f, pick->name};
        }
        // Nothing more to buy here: remember the prices shown for the next visit.
        if (guns) {
            shotgunBought_ = !shotgunShown;
            shotgunPrice_ = cheapest > 0 ? cheapest : shotgunPrice_;
        } else {
            abilityPrice_ = cheapest;  // -1: all at their last level
        }
        return {std::nullopt, 0.5f, view.openWindow + " Close"};
    }

    const Vec3* target_ = nullptr;
    bool shotgunBought_ = false;
    int shotgunPrice_ = 80;  // a first guess, put right by what the window shows
    int abilityPrice_ = 15;
};

}  // namespace

std::vector<std::unique_ptr<AutopilotGoal>> ProgressGoals() {
    std::vector<std::unique_ptr<AutopilotGoal>> goals;
    goals.push_back(std::make_unique<Shop>());
    goals.push_back(std::make_unique<FreeHostage>());
    goals.push_back(std::make_unique<OpenZone>());
    goals.push_back(std::make_unique<OpenMine>());
    goals.push_back(std::make_unique<GatherGems>());
    return goals;
}

}  // namespace app
