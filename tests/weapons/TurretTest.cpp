/*
 * Checks a turret that is fed with ammunition items, shows a sign when it runs dry and turns its
 * head towards enemies. SetUp builds the turret field on top of the figure's scene and switches
 * the turret on. Items enter through the storage, the shooter draws them one at a time as shots,
 * and stepped frames do the firing and turning.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "characters/Health.h"
#include "core/EnemysHolder.h"
#include "level/AmmoPoint.h"
#include "level/TurretFields.h"
#include "loot/Inventory.h"
#include "loot/LootItem.h"
#include "platform/tween/Tween.h"
#include "support/FigureScene.h"
#include "weapons/RotationToNearest.h"
#include "weapons/ShootSystem.h"

using platform::Vec3;

namespace {

constexpr Vec3 TurretAt{10.0f, 0.2f, 0.0f};

}  // namespace

class ArmedTurret : public testing_support::FigureTest {
protected:
    void SetUp() override {
        FigureTest::SetUp();
        platform::Scene::ConstructionScope scope(scene());
        turret = level::BuildTurretField(scene(), {"T1", {{10.0f, -2.0f}}, 10, TurretAt}, {});
        turret.turret->SetActive(true);
    }

    void Unload(int items) {
        // Items go straight into the storage, so the figure need not walk to the turret or carry
        // anything.
        for (int i = 0; i < items; ++i) {
            platform::GameObject& ammo = scene().Clone(
                level::AmmoTemplate(), figure.root->transform().position(), platform::QuatIdentity);
            turret.storage->Pickup(*ammo.GetComponent<Scripts::Loot::LootItem>());
        }
    }
    bool SignShown() const { return turret.sign->activeSelf(); }

    level::TurretField turret;
};

TEST_F(ArmedTurret, FiresOneShotPerItemHoldingAtMostOneAndShowsTheSignWhenDry) {
    // The -0.2 cancels the turret's own height, putting the enemy on y = 0, 5 units ahead and
    // within the gun's reach.
    platform::GameObject& enemy = Enemy(TurretAt + Vec3{0.0f, -0.2f, 5.0f});
    auto& health = *enemy.GetComponent<Scripts::Characters::Health>();
    StepSeconds(1.0f);
    EXPECT_EQ(health.Current, 100) << "no shots, no fire";
    EXPECT_FALSE(SignShown()) << "the scene's setting until it first runs dry";

    Unload(3);
    EXPECT_EQ(turret.shootSystem->AmmoAmount(), 1) << "the first item is a shot at once";
    // Of three items one is loaded as a shot, so two stay stored.
    EXPECT_EQ(turret.storage->Count(), 2);
    int most = 0;
    for (int i = 0; i < 120; ++i) {
        Step();
        // Sampled after each frame, since a shooter that briefly took two items would look right
        // again by the end.
        most = std::max(most, turret.shootSystem->AmmoAmount());
    }
    EXPECT_EQ(most, 1);
    EXPECT_EQ(health.Current, 100 - 3 * 6) << "three shots hit";
    EXPECT_EQ(turret.shootSystem->AmmoAmount(), 0);
    EXPECT_EQ(turret.storage->Count(), 0);
    EXPECT_TRUE(SignShown());
    EXPECT_TRUE(scene().FindObjectsOfType<Scripts::Loot::LootItem>().empty())
        << "each item used is destroyed";

    StepSeconds(1.0f);
    EXPECT_TRUE(SignShown()) << "stays until an item arrives";
    Unload(1);
    EXPECT_FALSE(SignShown());
    StepSeconds(1.0f);
    EXPECT_EQ(health.Current, 100 - 4 * 6);
}

TEST_F(ArmedTurret, AnUnlimitedTurretStaysUnlimitedWhenUnloadedInto) {
    // -1 marks unlimited ammunition. Adding shots to it would turn it into a finite count, so the
    // items stay in the storage.
    turret.shootSystem->_ammoAmount = -1;
    Unload(2);
    EXPECT_EQ(turret.shootSystem->AmmoAmount(), -1);
    EXPECT_EQ(turret.storage->Count(), 2);
}

TEST_F(ArmedTurret, TurnsLevelTowardsTheNearestEnemyWithinTenWithOneTurnAtATime) {
    const Vec3 head = turret.head->transform().position();
    // 10.5 units along the ground is already beyond 10, before the height of 3 is counted.
    platform::GameObject& far = Enemy(head + Vec3{-10.5f, 3.0f, 0.0f});
    StepSeconds(0.6f);
    EXPECT_NEAR(turret.head->transform().forward().z, 1.0f, 1e-4f) << "out of range: no turn";

    // Between 7 and 10 units: out of reach of the gun, but the turret turns, following the
    // enemy as it walks.
    far.transform().SetPosition(head + Vec3{8.5f, 2.0f, 0.0f});
    // 36 frames of 0.02 carry the enemy 0.72 along z, so its bearing changes each frame while its
    // distance stays below 9.
    for (int i = 0; i < 36; ++i) {
        far.transform().SetPosition(far.transform().position() + Vec3{0.0f, 0.0f, 0.02f});
        Step();
    }
    // The number of tweens killed serves as the count of turns in progress; stacked turns would
    // give more than 1.
    EXPECT_LE(engine().tweens().Kill(turret.head->transform()), 1)
        << "each new bearing replaces the turn under way";

    StepSeconds(0.6f);
    Vec3 bearing = far.transform().position() - head;
    // The enemy stands 2 units above the head, so height is dropped to get the level bearing that
    // the head should take.
    bearing.y = 0.0f;
    bearing = glm::normalize(bearing);
    const Vec3 forward = turret.head->transform().forward();
    EXPECT_NEAR(forward.x, bearing.x, 1e-3f);
    EXPECT_NEAR(forward.z, bearing.z, 1e-3f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f) << "level";

    // Unregisters the enemy but leaves its object in place: with no target the head must hold
    // still, not swing back to its starting direction.
    Scripts::Infrastructure::EnemysHolder::Enemys().RemoveEnemy(far);
    StepSeconds(0.6f);
    EXPECT_NEAR(turret.head->transform().forward().x, forward.x, 1e-5f) << "keeps its bearing";
}
