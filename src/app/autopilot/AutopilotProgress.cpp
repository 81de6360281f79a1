#include "app/autopilot/AutopilotProgress.h"

#include <algorithm>
#include <random>
#include <string>

namespace app {

namespace {

using platform::Vec2;
using platform::Vec3;
using Opener = AutopilotView::Opener;

constexpr float OnField = 0.6f;        // units from a field's middle that count as standing on it
constexpr float BarrierMargin = 0.5f;  // units round a barrier that a way must keep off

// Whether the straight way from the base to `to` is free of the barriers between the zones.
bool Reachable(const AutopilotView& view, const Vec3& to) {
    const Vec3 from = view.hasBase ? view.base.Center() : view.figure;
    return std::none_of(view.barriers.begin(), view.barriers.end(), [&](const auto& barrier) {
        const AutopilotView::Area wide{barrier.min - Vec2{BarrierMargin},
                                       barrier.max + Vec2{BarrierMargin}};
        return wide.Crosses(from, to) || wide.Contains(to);
    });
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

// The stock sends what lies on it as the figure steps onto it, so every gathering starts with
// a step on from outside: off the pad first when it already stands there.
class GatherGems : public AutopilotGoal {
public:
    const char* Name() const override { return "gather gems"; }
    float Priority(const AutopilotView& view, const AutopilotMemory&) override {
        if (!view.hasStock) {
            phase_ = Phase::Idle;
            return 0.0f;
        }
        const bool touching = view.stockPad.Contains(view.figure, Reach);
        switch (phase_) {
            case Phase::Idle:
                if (!Worth(view)) {
                    return 0.0f;
                }
                phase_ = touching ? Phase::Leaving : Phase::Approaching;
                return 52.0f;
            case Phase::Leaving:
                if (!touching) {
                    phase_ = Phase::Approaching;
                }
                return 52.0f;
            case Phase::Approaching:
                if (view.stockPad.Contains(view.figure, -Inside)) {
                    phase_ = Phase::Waiting;
                    arrived_ = view.now;
                    return 86.0f;
                }
                if (!Worth(view) && view.stockGems == 0) {
                    phase_ = Phase::Idle;
                    return 0.0f;
                }
                return 52.0f;
            case Phase::Waiting:
                if (view.stockGems == 0 || view.now - arrived_ > StaySeconds) {
                    phase_ = Phase::Idle;
                    return 0.0f;
                }
                return 86.0f;
        }
        return 0.0f;
    }
    AutopilotOrder Order(const AutopilotView& view, const AutopilotMemory&) override {
        const Vec3 middle = view.stockPad.Center();
        switch (phase_) {
            case Phase::Leaving: {
                // Out towards the middle of the base, clear of the pad and the figure's width.
                Vec3 out = view.hasBase ? view.base.Center() - middle : Vec3{1.0f, 0.0f, 0.0f};
                out = GroundDistance(out, Vec3{0.0f}) > 1e-3f ? platform::Normalized(out)
                                                              : Vec3{1.0f, 0.0f, 0.0f};
                const Vec2 half = (view.stockPad.max - view.stockPad.min) * 0.5f;
                return {middle + out * (std::max(half.x, half.y) + Reach + 1.0f), 0.3f, {}};
            }
            case Phase::Approaching:
                return {middle, 0.3f, {}};
            default:
                return {};
        }
    }

private:
    enum class Phase { Idle, Leaving, Approaching, Waiting };
    static constexpr float Reach = 0.6f;        // units: the figure's width and a little more
    static constexpr float Inside = 0.4f;       // units within the pad's edge that count as on it
    static constexpr int Some = 3;              // gems worth the walk from inside the base
    static constexpr double StaySeconds = 1.5;  // for the gems to fly to the figure

    // A stock the mine stopped filling is always worth the walk; a few gems are from nearby.
    static bool Worth(const AutopilotView& view) {
        if (view.stockGems == 0) {
            return false;
        }
        return !view.mineGlowing || (view.stockGems >= Some && view.InBase(view.figure));
    }

    Phase phase_ = Phase::Idle;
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
// one tap a tick, and closes the window when nothing more is for it. Now and then (by the seed)
// it first watches an advertisement for something it cannot afford, once a visit.
class Shop : public AutopilotGoal {
public:
    explicit Shop(std::uint64_t seed) : random_(seed ^ 0x5eedad5ULL) {}
    const char* Name() const override { return "shop"; }
    float Priority(const AutopilotView& view, const AutopilotMemory&) override {
        // A window on screen has all its attention: still while it opens, then buying.
        if (view.windowShown) {
            return 99.0f;
        }
        return Wanted(view) != nullptr ? 55.0f : 0.0f;
    }
    AutopilotOrder Order(const AutopilotView& view, const AutopilotMemory&) override {
        if (view.windowShown) {
            return view.openWindow.empty() ? AutopilotOrder{} : Buy(view);
        }
        rewardTried_ = false;
        return {*Wanted(view), 0.2f, {}};
    }

private:
    static constexpr int Reserve = 50;  // coins kept for the mine while it is shut
    static constexpr const char* ShotgunBuy = "Gun Shotgun Buy";

    // The shop worth the walk now, if any: the shotgun first, then the abilities.
    const Vec3* Wanted(const AutopilotView& view) const {
        const int spare = view.coins - (view.mine ? Reserve : 0);
        const bool shotgun = shotgunBought_ || view.gun != 0;
        if (view.hasGunShop && !shotgun) {
            return spare >= shotgunPrice_ ? &view.gunShop : nullptr;
        }
        // Then whichever shop last showed the cheaper thing to buy.
        const bool ability = view.hasAbilityShop && abilityPrice_ > 0 && spare >= abilityPrice_;
        const bool gun = view.hasGunShop && gunPrice_ > 0 && spare >= gunPrice_;
        if (ability && (!gun || abilityPrice_ <= gunPrice_)) {
            return &view.abilityShop;
        }
        return gun ? &view.gunShop : nullptr;
    }

    AutopilotOrder Buy(const AutopilotView& view) {
        const bool guns = view.openWindow == "Gun Shop";
        // While the shotgun is for sale the gun shop's coins are for it alone.
        const bool shotgunShown =
            guns && std::any_of(view.buttons.begin(), view.buttons.end(),
                                [](const auto& button) { return button.name == ShotgunBuy; });
        int cheapest = -1;
        const AutopilotView::ShopButton* pick = nullptr;
        for (const AutopilotView::ShopButton& button : view.buttons) {
            const bool mine = (button.name.rfind("Gun ", 0) == 0) == guns;
            if (!mine || button.price <= 0 || (shotgunShown && button.name != ShotgunBuy)) {
                continue;
            }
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
        if (const std::string reward = RewardFor(view, guns); !reward.empty()) {
            return {std::nullopt, 0.5f, reward};
        }
        // Nothing more to buy here: remember the prices shown for the next visit.
        if (guns) {
            shotgunBought_ = !shotgunShown;
            if (shotgunShown) {
                shotgunPrice_ = cheapest > 0 ? cheapest : shotgunPrice_;
            } else {
                gunPrice_ = cheapest;  // -1: every gun bought and at its last level
            }
        } else {
            abilityPrice_ = cheapest;  // -1: all at their last level
        }
        return {std::nullopt, 0.5f, view.openWindow + " Close"};
    }

    // The advertisement button of an entry it cannot afford, on one visit in WatchOdds; empty
    // for none.
    std::string RewardFor(const AutopilotView& view, bool guns) {
        if (rewardTried_) {
            return {};
        }
        rewardTried_ = true;
        if (!std::bernoulli_distribution(WatchOdds)(random_)) {
            return {};
        }
        for (const AutopilotView::ShopButton& button : view.buttons) {
            const bool mine = (button.name.rfind("Gun ", 0) == 0) == guns;
            if (!mine || button.price <= view.coins) {
                continue;
            }
            const std::string reward = button.name.substr(0, button.name.rfind(' ')) + " Reward";
            if (std::find(view.rewardButtons.begin(), view.rewardButtons.end(), reward) !=
                view.rewardButtons.end()) {
                return reward;
            }
        }
        return {};
    }

    static constexpr double WatchOdds = 0.4;  // of the visits
    std::mt19937_64 random_;
    bool rewardTried_ = false;  // on this visit
    bool shotgunBought_ = false;
    int shotgunPrice_ = 80;  // a first guess, put right by what the window shows
    int gunPrice_ = 30;      // an upgrade, once the shotgun is bought
    int abilityPrice_ = 15;
};

}  // namespace

std::vector<std::unique_ptr<AutopilotGoal>> ProgressGoals(std::uint64_t seed) {
    std::vector<std::unique_ptr<AutopilotGoal>> goals;
    goals.push_back(std::make_unique<Shop>(seed));
    goals.push_back(std::make_unique<FreeHostage>());
    goals.push_back(std::make_unique<OpenZone>());
    goals.push_back(std::make_unique<OpenMine>());
    goals.push_back(std::make_unique<GatherGems>());
    return goals;
}

}  // namespace app
