#include <algorithm>
#include <cmath>
#include <random>

#include "app/autopilot/AutopilotBoss.h"
#include "app/autopilot/AutopilotChest.h"
#include "app/autopilot/AutopilotGoal.h"
#include "app/autopilot/AutopilotProgress.h"
#include "app/autopilot/AutopilotTutorial.h"

namespace app {

namespace {

using platform::Vec3;
using Carrying = AutopilotView::Carrying;

// Between the gate and the middle of the base: clear of every pad.
Vec3 Home(const AutopilotView& view) {
    return (view.gateIn + view.base.Center()) * 0.5f;
}

class GetUnstuck : public AutopilotGoal {
public:
    explicit GetUnstuck(std::uint64_t seed) : random_(seed) {}
    const char* Name() const override { return "get unstuck"; }
    float Priority(const AutopilotView& view, const AutopilotMemory& memory) override {
        if (view.now < until_) {
            return 100.0f;
        }
        if (!memory.walking || view.now - memory.stillSince < StuckSeconds) {
            return 0.0f;
        }
        // Off to one side of the way it could not go, the side by chance; a second try in a
        // row turns further.
        const bool again = view.now - until_ < StuckSeconds + 0.5;
        turns_ = again ? turns_ + 1 : 0;
        const float side = std::bernoulli_distribution(0.5)(random_) ? 1.0f : -1.0f;
        const float angle = side * (1.5707964f + 0.5f * static_cast<float>(std::min(turns_, 3)));
        const Vec3 h = memory.heading;
        direction_ = {h.x * std::cos(angle) - h.z * std::sin(angle), 0.0f,
                      h.x * std::sin(angle) + h.z * std::cos(angle)};
        if (direction_.x == 0.0f && direction_.z == 0.0f) {
            direction_ = {side, 0.0f, 0.0f};
        }
        until_ = view.now + DetourSeconds;
        return 100.0f;
    }
    AutopilotOrder Order(const AutopilotView& view, const AutopilotMemory&) override {
        return {view.figure + direction_ * 5.0f, 0.1f, {}};
    }

private:
    static constexpr double StuckSeconds = 2.0;   // without moving while walking
    static constexpr double DetourSeconds = 1.2;  // walking the other way
    std::mt19937_64 random_;
    Vec3 direction_{0.0f};
    double until_ = -100.0;
    int turns_ = 0;
};

class Retreat : public AutopilotGoal {
public:
    const char* Name() const override { return "retreat"; }
    float Priority(const AutopilotView& view, const AutopilotMemory&) override {
        if (!view.hasBase) {
            return 0.0f;
        }
        if (view.HealthShare() < Low && !view.InBase(view.figure)) {
            hurt_ = true;
        } else if (view.HealthShare() >= Healed) {
            hurt_ = false;
        }
        return hurt_ ? 90.0f : 0.0f;
    }
    AutopilotOrder Order(const AutopilotView& view, const AutopilotMemory&) override {
        return {Home(view), 1.0f, {}};
    }

private:
    static constexpr float Low = 0.4f;     // of full health: go home
    static constexpr float Healed = 0.9f;  // back out
    bool hurt_ = false;
};

class Bank : public AutopilotGoal {
public:
    const char* Name() const override { return "bank"; }
    float Priority(const AutopilotView& view, const AutopilotMemory&) override {
        if (!view.hasBase || view.carrying != Carrying::Money) {
            return 0.0f;
        }
        const bool full = view.stack >= view.stackCapacity;
        return full || view.money.empty() ? 80.0f : 0.0f;
    }
    AutopilotOrder Order(const AutopilotView& view, const AutopilotMemory&) override {
        return {Home(view), 1.0f, {}};
    }
};

// The built turret with the fewest items that still takes some, keeping the one chosen last.
const AutopilotView::Turret* TurretToSupply(const AutopilotView& view, std::string& chosen) {
    const AutopilotView::Turret* best = nullptr;
    for (const AutopilotView::Turret& turret : view.turrets) {
        if (turret.ammunition >= turret.capacity) {
            continue;
        }
        if (turret.name == chosen) {
            return &turret;
        }
        if (best == nullptr || turret.ammunition < best->ammunition) {
            best = &turret;
        }
    }
    chosen = best != nullptr ? best->name : std::string{};
    return best;
}

class DeliverAmmunition : public AutopilotGoal {
public:
    const char* Name() const override { return "deliver ammunition"; }
    float Priority(const AutopilotView& view, const AutopilotMemory&) override {
        if (view.carrying != Carrying::Ammo || TurretToSupply(view, chosen_) == nullptr) {
            chosen_.clear();
            return 0.0f;
        }
        const bool stillLoading = view.hasAmmoPoint && view.stack < view.stackCapacity &&
                                  GroundDistance(view.figure, view.ammoPoint) < 1.0f;
        return stillLoading ? 0.0f : 70.0f;
    }
    AutopilotOrder Order(const AutopilotView& view, const AutopilotMemory&) override {
        return {TurretToSupply(view, chosen_)->pad, 0.3f, {}};
    }

private:
    std::string chosen_;
};

class Build : public AutopilotGoal {
public:
    const char* Name() const override { return "build"; }
    float Priority(const AutopilotView& view, const AutopilotMemory&) override {
        // Two turrets hold the gate; after them the coins go to the mine and the shotgun first.
        if (view.turrets.size() >= 2 && (view.mine || view.gun == 0)) {
            return 0.0f;
        }
        return Cheapest(view) != nullptr ? 60.0f : 0.0f;
    }
    AutopilotOrder Order(const AutopilotView& view, const AutopilotMemory&) override {
        return {Cheapest(view)->pad, 0.3f, {}};
    }

private:
    // The cheapest field the wallet pays for in full.
    static const AutopilotView::Field* Cheapest(const AutopilotView& view) {
        const AutopilotView::Field* best = nullptr;
        for (const AutopilotView::Field& field : view.fields) {
            if (field.price > 0 && field.price <= view.coins &&
                (best == nullptr || field.price < best->price)) {
                best = &field;
            }
        }
        return best;
    }
};

class FetchAmmunition : public AutopilotGoal {
public:
    const char* Name() const override { return "fetch ammunition"; }
    float Priority(const AutopilotView& view, const AutopilotMemory&) override {
        if (!view.hasAmmoPoint ||
            (view.carrying == Carrying::Ammo && view.stack >= view.stackCapacity)) {
            return 0.0f;
        }
        // Loading goes on to the full; a new load waits for the banknotes lying about, which
        // the stack cannot take while it holds ammunition.
        if (view.carrying == Carrying::Ammo) {
            return 50.0f;
        }
        for (const AutopilotView::Turret& turret : view.turrets) {
            if (turret.outOfAmmoSign || turret.ammunition * 4 <= turret.capacity) {
                return 35.0f;
            }
        }
        return 0.0f;
    }
    AutopilotOrder Order(const AutopilotView& view, const AutopilotMemory&) override {
        return {view.ammoPoint, 0.3f, {}};
    }
};

class CollectLoot : public AutopilotGoal {
public:
    const char* Name() const override { return "collect loot"; }
    float Priority(const AutopilotView& view, const AutopilotMemory&) override {
        const bool room = view.carrying != Carrying::Ammo && view.stack < view.stackCapacity;
        return room && !view.money.empty() ? 40.0f : 0.0f;
    }
    AutopilotOrder Order(const AutopilotView& view, const AutopilotMemory&) override {
        const Vec3* nearest = &view.money.front();
        for (const Vec3& note : view.money) {
            if (GroundDistance(view.figure, note) < GroundDistance(view.figure, *nearest)) {
                nearest = &note;
            }
        }
        // Beside it with the gun still put away (in the gate, coming from the base): nothing is
        // picked up until the figure is out.
        if (!view.armed && view.hasBase && GroundDistance(view.figure, *nearest) < 1.0f) {
            return {view.gateOut, 0.5f, {}};
        }
        return {*nearest, 0.2f, {}};
    }
};

// Out to the nearest monster, near enough for the gun and not within its reach.
class Fight : public AutopilotGoal {
public:
    const char* Name() const override { return "fight"; }
    float Priority(const AutopilotView& view, const AutopilotMemory&) override {
        return !view.monsters.empty() && view.HealthShare() >= Brave ? 30.0f : 0.0f;
    }
    AutopilotOrder Order(const AutopilotView& view, const AutopilotMemory&) override {
        const Vec3* nearest = &view.monsters.front();
        for (const Vec3& monster : view.monsters) {
            if (GroundDistance(view.figure, monster) < GroundDistance(view.figure, *nearest)) {
                nearest = &monster;
            }
        }
        // The gun fires only outside: out first, then keep the distance.
        const float distance = GroundDistance(view.figure, *nearest);
        const bool outside = !view.Sheltered(view.figure);
        if (outside && distance >= Close && distance <= Far) {
            return {};
        }
        Vec3 from = view.figure - *nearest;
        if (!outside || std::hypot(from.x, from.z) < 1e-3f) {
            from = *nearest - view.base.Center();
        }
        Vec3 spot = *nearest + platform::Normalized(Vec3{from.x, 0.0f, from.z}) * Standoff;
        if (view.hasBase && view.base.Contains(spot, Clearance)) {
            // Not backed against the walls: on the monster's far side from the base.
            spot = *nearest + platform::Normalized(*nearest - view.base.Center()) * Standoff;
        }
        return {spot, 0.5f, {}};
    }

private:
    static constexpr float Brave = 0.6f;      // of full health, to go looking for a fight
    static constexpr float Close = 3.5f;      // units: backs off nearer than this
    static constexpr float Standoff = 5.0f;   // units: walks up to this
    static constexpr float Far = 6.0f;        // units: the gun reaches 7
    static constexpr float Clearance = 2.0f;  // units kept from the base's walls
};

// An advertisement on screen comes first: hands off the stick until its close control shows,
// then a tap on it.
class DismissAdvertisement : public AutopilotGoal {
public:
    const char* Name() const override { return "dismiss the advertisement"; }
    float Priority(const AutopilotView& view, const AutopilotMemory&) override {
        return view.adShown ? 120.0f : 0.0f;
    }
    AutopilotOrder Order(const AutopilotView& view, const AutopilotMemory&) override {
        AutopilotOrder order;
        if (view.adCloseOffered) {
            order.click = "Advertisement Close";
        }
        return order;
    }
};

class Patrol : public AutopilotGoal {
public:
    const char* Name() const override { return "patrol"; }
    float Priority(const AutopilotView& view, const AutopilotMemory&) override {
        return view.hasBase ? 10.0f : 0.0f;
    }
    AutopilotOrder Order(const AutopilotView& view, const AutopilotMemory&) override {
        const Vec3 out = platform::Normalized(view.gateOut - view.base.Center());
        return {view.gateOut + out * 8.0f, 1.0f, {}};
    }
};

}  // namespace

std::vector<std::unique_ptr<AutopilotGoal>> StandardGoals(std::uint64_t seed) {
    std::vector<std::unique_ptr<AutopilotGoal>> goals;
    goals.push_back(std::make_unique<DismissAdvertisement>());
    goals.push_back(std::make_unique<GetUnstuck>(seed));
    goals.push_back(std::make_unique<Retreat>());
    goals.push_back(std::make_unique<Bank>());
    goals.push_back(std::make_unique<DeliverAmmunition>());
    goals.push_back(std::make_unique<Build>());
    goals.push_back(std::make_unique<FetchAmmunition>());
    goals.push_back(std::make_unique<CollectLoot>());
    goals.push_back(std::make_unique<Fight>());
    goals.push_back(std::make_unique<Patrol>());
    for (auto& goal : ProgressGoals(seed)) {
        goals.push_back(std::move(goal));
    }
    goals.push_back(ChestGoal(seed));
    goals.push_back(BossFightGoal());
    goals.push_back(LevelCompleteGoal());
    for (auto& goal : TutorialGoals()) {
        goals.push_back(std::move(goal));
    }
    return goals;
}

}  // namespace app
