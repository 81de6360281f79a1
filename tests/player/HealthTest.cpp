#include <gtest/gtest.h>

#include <vector>

#include "player/Death.h"
#include "player/Health.h"
#include "support/EngineFixture.h"

using Scripts::Characters::Death;
using Scripts::Characters::Health;

class HealthAndDeath : public testing_support::EngineTest {
protected:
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
    health.TakeDamage(25);
    health.Heal(50);
    health.TakeDamage(0);
    EXPECT_EQ(damage, (std::vector<int>{25, 0}));
    EXPECT_EQ(healing, (std::vector<int>{50}));
    EXPECT_EQ(changes, (std::vector<int>{0, 20, 20}));
    EXPECT_EQ(health.Current, 20);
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
