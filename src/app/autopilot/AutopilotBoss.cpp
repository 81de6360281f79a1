#include "app/autopilot/AutopilotBoss.h"

#include <cmath>

#include "app/autopilot/AutopilotSight.h"
#include "boss/AttackZoneView.h"
#include "boss/BossDeath.h"
#include "boss/DamageInRadius.h"
#include "characters/Health.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "ui/endscreen/LevelCompleteScreen.h"

namespace app {

namespace {

using platform::Vec3;

Vec3 FlatDirection(const Vec3& from, const Vec3& to) {
    return platform::Normalized(Vec3{to.x - from.x, 0.0f, to.z - from.z});
}

class BossFight : public AutopilotGoal {
public:
    const char* Name() const override { return "fight the boss"; }

    float Priority(const AutopilotView& view, const AutopilotMemory&) override {
        if (!view.boss || !view.hasFigure || view.levelComplete || Blocked(view)) {
            engaged_ = false;
            return 0.0f;
        }
        // Strong enough: full of health to go, and on until the retreat takes it home.
        if (view.HealthShare() >= Ready && view.healthTotal >= MinimalHealth) {
            engaged_ = true;
        } else if (view.HealthShare() < Spent) {
            engaged_ = false;
        }
        if (!engaged_) {
            return 0.0f;
        }
        // Near it, the dodging wins over everything but the retreat; on the way, over chores.
        return GroundDistance(view.figure, view.boss->at) < Close ? 87.0f : 58.0f;
    }

    AutopilotOrder Order(const AutopilotView& view, const AutopilotMemory&) override {
        const AutopilotView::Boss& boss = *view.boss;
        if (boss.markerShown) {
            // Off the ring before the landing, still within the gun's reach of it.
            const float clear = boss.markerRadius + MarkerMargin;
            if (GroundDistance(view.figure, boss.marker) >= clear) {
                return {};
            }
            Vec3 away = FlatDirection(boss.marker, view.figure);
            if (GroundDistance(view.figure, boss.marker) < 0.3f) {
                // On the mark itself: sideways to the line from the boss.
                const Vec3 line = FlatDirection(boss.at, boss.marker);
                away = Vec3{-line.z, 0.0f, line.x} * side_;
            }
            return {boss.marker + away * (clear + 0.5f), 0.4f, {}};
        }
        // Within the gun's reach and out of the area that burns.
        side_ = -side_;
        const float distance = GroundDistance(view.figure, boss.at);
        const float inner = boss.damageRadius + Margin;
        if (distance >= inner && distance <= Reach) {
            return {};
        }
        Vec3 from = FlatDirection(boss.at, view.figure);
        if (distance < 1e-3f) {
            from = {1.0f, 0.0f, 0.0f};
        }
        return {boss.at + from * ((inner + Reach) * 0.5f), 0.5f, {}};
    }

private:
    static constexpr float Ready = 0.9f;         // of full health, to go for it
    static constexpr float Spent = 0.4f;         // of full health: the retreat's share
    static constexpr int MinimalHealth = 100;    // hit points, at full health
    static constexpr float Close = 16.0f;        // units: the fight is on
    static constexpr float MarkerMargin = 1.2f;  // units beyond the ring: the figure's body
    static constexpr float Margin = 1.6f;        // units beyond the damage area
    static constexpr float Reach = 6.2f;         // units: the gun fires within 7

    // A barrier stands between the figure and the boss: its zone is still shut.
    static bool Blocked(const AutopilotView& view) {
        for (const AutopilotView::Area& barrier : view.barriers) {
            if (barrier.Crosses(view.figure, view.boss->at)) {
                return true;
            }
        }
        return false;
    }

    bool engaged_ = false;
    float side_ = 1.0f;
};

class LevelComplete : public AutopilotGoal {
public:
    const char* Name() const override { return "restart"; }

    float Priority(const AutopilotView& view, const AutopilotMemory&) override {
        if (!view.levelComplete) {
            shownAt_.reset();
            return 0.0f;
        }
        if (!shownAt_) {
            shownAt_ = view.now;
        }
        return 99.5f;
    }

    AutopilotOrder Order(const AutopilotView& view, const AutopilotMemory&) override {
        if (view.now - *shownAt_ < Pause) {
            return {};
        }
        return {std::nullopt, 0.5f, RestartButton};
    }

private:
    static constexpr double Pause = 3.0;  // seconds to look at the screen
    std::optional<double> shownAt_;
};

}  // namespace

bool IsBoss(const Sight& sight, const platform::GameObject& enemy) {
    for (const auto* death : sight.All<Scripts::Boss::BossDeath>()) {
        if (&death->gameObject() == &enemy) {
            return true;
        }
    }
    return false;
}

void LookAtBoss(const Sight& sight, AutopilotView& view) {
    const auto* screen = sight.FirstEvenInactive<Scripts::UI::LevelCompleteScreen>();
    view.levelComplete = screen != nullptr && screen->IsShown();
    const auto* death = sight.First<Scripts::Boss::BossDeath>();
    if (death == nullptr || death->IsDead()) {
        return;
    }
    const platform::GameObject& body = death->gameObject();
    AutopilotView::Boss boss;
    boss.at = Flat(body.transform().position());
    if (const auto* health = body.GetComponent<Scripts::Characters::Health>()) {
        boss.health = health->Current;
        boss.healthTotal = health->Total;
    }
    const platform::GameObject& marker = *death->AttackZoneView;
    boss.markerShown = marker.activeInHierarchy();
    boss.marker = Flat(marker.transform().position());
    if (const auto* view = marker.GetComponent<Scripts::Boss::AttackZoneView>()) {
        boss.markerRadius = view->Radius;
    }
    if (const auto* area = death->DamageArea->GetComponent<platform::SphereCollider>()) {
        boss.damageRadius = area->radius();
    }
    view.boss = boss;
}

std::unique_ptr<AutopilotGoal> BossFightGoal() {
    return std::make_unique<BossFight>();
}

std::unique_ptr<AutopilotGoal> LevelCompleteGoal() {
    return std::make_unique<LevelComplete>();
}

}  // namespace app
