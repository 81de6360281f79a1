/*
 * Tests hit points on a bare actor: how damage and healing clamp, which amounts the events report,
 * and how Death turns a health report of zero into its own event. Health raises its events during
 * the call itself, so the tests step no frames.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "characters/Death.h"
#include "characters/Health.h"
#include "support/EngineFixture.h"

using Scripts::Characters::Death;
using Scripts::Characters::Health;

class HealthAndDeath : public testing_support::EngineTest {
protected:
    // Each call makes a new actor and points object at it, so object means the latest one. The
    // fields are written directly, which allows starting values such as -5.
    Health& MakeHealth(int current, int total) {
        object = &scene().CreateObject("actor");
        Health& health = object->AddComponent<Health>();
        health.Current = current;
        health.Total = total;
        return health;
    }
    platform::GameObject* object = nullptr;
};

TEST_F(HealthAndDeath, DamageAndHealingClampButReportWhatWasAsked) {
    Health& health = MakeHealth(10, 20);
    std::vector<int> damage, healing, changes;
    auto a = health.DamageTaken.Subscribe([&](int v) { damage.push_back(v); });
    auto b = health.Healed.Subscribe([&](int v) { healing.push_back(v); });
    auto c = health.Changed.Subscribe([&](int v) { changes.push_back(v); });
    // Starting at 10 of 20, 25 damage gives 0 and a heal of 50 gives 20, yet the events carry 25
    // and 50. Zero damage changes nothing but still raises both events.
    health.TakeDamage(25);
    health.Heal(50);
    health.TakeDamage(0);
    EXPECT_EQ(damage, (std::vector<int>{25, 0}));
    EXPECT_EQ(healing, (std::vector<int>{50}));
    EXPECT_EQ(changes, (std::vector<int>{0, 20, 20}));
    EXPECT_EQ(health.Current, 20);
}

TEST_F(HealthAndDeath, AmountsAtTheEndsOfIntNeverWrapTheHitPointsRound) {
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    // The limits differ by direction. A heal stops at the total but has no floor at zero, while a
    // strike stops at zero but may pass the total: 50 struck by Min ends at Max although the total
    // is 100.
    const struct {
        int current, total;
        bool heal;
        int amount;
        int after;
    } cases[] = {
        {100, 100, true, Max, 100},  // a regeneration step of the largest amount
        {50, Max, true, Max, Max},   // the largest total
        {50, 100, false, Max, 0},    // the largest strike
        {Max, Max, false, -1, Max},  // a negative strike does not wrap past the top
        {50, 100, false, Min, Max},  // nor the most negative one
        {-5, 100, true, Min, Min},   // nor a heal below the bottom
    };
    for (const auto& c : cases) {
        Health& health = MakeHealth(c.current, c.total);
        if (c.heal) {
            health.Heal(c.amount);
        } else {
            health.TakeDamage(c.amount);
        }
        EXPECT_EQ(health.Current, c.after)
            << c.current << (c.heal ? " healed by " : " struck by ") << c.amount;
    }
}

TEST_F(HealthAndDeath, DeathIsRaisedForEveryReportOfZeroWhileActive) {
    Health& health = MakeHealth(5, 5);
    Death* added = nullptr;
    {
        // The subscription is made on activation: the reference is set before it.
        platform::Scene::ConstructionScope scope(scene());
        added = &object->AddComponent<Death>();
        added->Health = &health;
    }
    Death& death = *added;
    int deaths = 0;
    platform::GameObject* dying = nullptr;
    auto s = death.Happened.Subscribe([&](platform::GameObject& o) {
        ++deaths;
        dying = &o;
    });
    // Health goes from 5 to 2, then to 0, and is struck once more at 0: no death for the first
    // strike, one for each of the others.
    health.TakeDamage(3);
    EXPECT_EQ(deaths, 0);
    health.TakeDamage(3);
    health.TakeDamage(3);
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(dying, object);
    death.SetEnabled(false);
    health.TakeDamage(1);
    EXPECT_EQ(deaths, 2);
}
