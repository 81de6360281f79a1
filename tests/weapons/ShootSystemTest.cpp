/*
 * Checks how guns pick a target, spend ammunition, wait between shots and launch bullets. The
 * Shooting cases place an enemy, step frames and let the shooter fire by itself; results are read
 * from live Bullet objects, muzzle flash counts, ammunition and health. The safe flag and the
 * register of enemies are reached through static accessors rather than the figure, so a case sets
 * them before it relies on them. The pellet table and the turret case need no figure and build
 * their own small scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "characters/Health.h"
#include "core/EnemysHolder.h"
#include "core/GameState.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/physics/Rigidbody.h"
#include "support/FigureScene.h"
#include "weapons/Bullet.h"
#include "weapons/ShootSystem.h"
#include "weapons/Shotgun.h"
#include "weapons/Smg.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponHolder.h"

using platform::Vec3;
using Scripts::Infrastructure::GameState;
using Scripts::Weapons::Bullet;

class Shooting : public testing_support::FigureTest {
protected:
    std::vector<Bullet*> Bullets() { return scene().FindObjectsOfType<Bullet>(); }
    // Shots fired so far, by the muzzle flashes of the three guns.
    int Shots() const {
        int shots = 0;
        // The casts give the braces one element type; a range-for cannot deduce a list from mixed
        // pointer types. Summing over the three guns keeps the count going across a weapon switch.
        for (const Scripts::Weapons::Weapon* gun :
             {figure.pistol, static_cast<Scripts::Weapons::Weapon*>(figure.shotgun),
              static_cast<Scripts::Weapons::Weapon*>(figure.smg)}) {
            shots += gun->_weaponHolder->_fireParticles->PlayCount();
        }
        return shots;
    }
    // Lets the figure shoot where it stands (as after entering an unsafe volume).
    void Arm() {
        // Both steps matter: a shooter with unlimited ammunition holds its fire while the state is
        // safe, even when enabled.
        GameState::State().SetIsSafe(false);
        figure.shootSystem->SetEnabled(true);
    }
};

TEST(Shotgun, PelletAnglesTruncateTowardsZero) {
    struct Case {
        int pellets;
        std::vector<int> angles;
    };
    // The first angle is -2.5 * (pellets - 1) with its fraction cut off, and the rest follow 5
    // degrees apart. Four pellets start at -7.5, cut to -7, then -2, 3 and 8, so even counts lean
    // slightly to the positive side. Zero pellets give an empty list.
    const Case cases[] = {{2, {-2, 3}}, {3, {-5, 0, 5}}, {4, {-7, -2, 3, 8}}, {0, {}}};
    platform::Engine engine;
    auto& shotgun = engine.scene().CreateObject("gun").AddComponent<Scripts::Weapons::Shotgun>();
    for (const Case& c : cases) {
        shotgun._bulletAmount = c.pellets;
        EXPECT_EQ(shotgun.PelletAngles(), c.angles) << c.pellets << " pellets";
    }
}

TEST_F(Shooting, ShotgunFansItsPelletsAboutUpAndAnUpgradeAddsOne) {
    Arm();
    figure.data->ChangeWeapon(1);
    // One upgrade takes the shotgun from 2 pellets to the 3 expected below.
    figure.data->UpgradeGun(WeaponType::Shotgun);
    Enemy({0.0f, 0.0f, 3.0f});
    Step();
    const std::vector<Bullet*> pellets = Bullets();
    ASSERT_EQ(pellets.size(), 3u);
    const float expected[] = {-5.0f, 0.0f, 5.0f};
    for (std::size_t i = 0; i < pellets.size(); ++i) {
        const Vec3 forward = pellets[i]->transform().forward();
        // Taking x over z measures the heading from +z towards +x, so pellets are compared in fan
        // order from -5 to 5.
        EXPECT_NEAR(std::atan2(forward.x, forward.z) * platform::Rad2Deg, expected[i], 0.01f);
        EXPECT_EQ(pellets[i]->Force, settings.shotgun.damage) << "damage per pellet unchanged";
    }
}

TEST_F(Shooting, FiresOnlyAtEnemiesStrictlyWithinSevenOfTheMuzzle) {
    Arm();
    const Vec3 muzzle = figure.pistol->Exit()->transform().position();
    // Offsetting from the muzzle along z alone makes the distance exactly the z value; measuring
    // from the figure's feet would blur the limit.
    platform::GameObject& far = Enemy(muzzle + Vec3{0.0f, 0.0f, 7.0f});
    Step();
    EXPECT_TRUE(Bullets().empty()) << "exactly 7 is out of range";
    far.transform().SetPosition(muzzle + Vec3{0.0f, 0.0f, 6.9f});
    Step();
    EXPECT_EQ(Bullets().size(), 1u);
}

TEST_F(Shooting, UnlimitedShooterHoldsFireInTheBaseButCountedAmmunitionFiresAnywhere) {
    Enemy({0.0f, 0.0f, 2.0f});
    figure.shootSystem->SetEnabled(true);
    ASSERT_TRUE(GameState::State().IsSafe());
    Step(3);
    EXPECT_TRUE(Bullets().empty());
    // The state is still safe here; having a finite count is what lifts the hold.
    figure.shootSystem->_ammoAmount = 2;
    Step();
    EXPECT_EQ(Bullets().size(), 1u);
}

TEST_F(Shooting, LastShotRaisesNotEnoughAmmoOnceAndThenNothingFires) {
    Arm();
    Enemy({0.0f, 0.0f, 2.0f});
    figure.shootSystem->_ammoAmount = 1;
    int empty = 0;
    auto subscription = figure.shootSystem->NotEnoughAmmo.Subscribe([&] { ++empty; });
    // Three seconds span several 0.45 s reloads, so an event raised again at each attempt to fire
    // would push the counter past 1.
    StepSeconds(3.0f);
    EXPECT_EQ(figure.shootSystem->AmmoAmount(), 0);
    EXPECT_EQ(empty, 1);
    EXPECT_FALSE(figure.shootSystem->HasAmmo());
    figure.shootSystem->AddAmmo(2);
    EXPECT_TRUE(figure.shootSystem->HasAmmo());
}

TEST_F(Shooting, ReloadTimeCarriesOverAGunSwitch) {
    Arm();
    Enemy({0.0f, 0.0f, 2.0f});
    Step();  // the pistol fires and reloads for 0.45 s
    ASSERT_EQ(Shots(), 1);
    Step(6);
    // Six frames use up 0.1 s of the 0.45 s, leaving about 0.35 s, or 21 frames. The SMG's own
    // 0.16 s would be over within 10.
    const float left = figure.shootSystem->ReloadTime();
    figure.data->ChangeWeapon(2);  // the SMG reloads in 0.16 s, but the pistol's wait goes on
    EXPECT_FLOAT_EQ(figure.shootSystem->ReloadTime(), left);
    // Stops just short of the end of the wait. The cast drops a fraction, so the two frames
    // stepped next leave room for rounding.
    Step(static_cast<int>(left / FrameTime) - 1);
    EXPECT_EQ(Shots(), 1);
    Step(2);
    EXPECT_EQ(Shots(), 2);
    EXPECT_EQ(figure.smg->_weaponHolder->_fireParticles->PlayCount(), 1) << "the new gun fired";
}

TEST_F(Shooting, ShotsFallOnWholeFramesAndTheLeftoverIsDropped) {
    Arm();
    Enemy({0.0f, 0.0f, 2.0f});
    figure.pistol->_reloadTimeConfiguration = 0.44f;
    std::vector<std::uint64_t> shots;
    int seen = 0;
    // With a shot in the first frame and 27 frames between shots, 120 frames hold shots in frames
    // 1, 28, 55, 82 and 109, enough for the four required below.
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        if (Shots() > seen) {
            shots.push_back(engine().time().FrameCount());
        }
        seen = Shots();
    }
    // 0.44 s at 1/60 s runs out in the 27th frame after a shot; the 0.01 s past 0 is dropped,
    // so the spacing stays 27 frames instead of drifting.
    ASSERT_GE(shots.size(), 4u);
    // Carrying the leftover over would average 26.4 frames and mix gaps of 26 and 27.
    for (std::size_t i = 1; i < shots.size(); ++i) {
        EXPECT_EQ(shots[i] - shots[i - 1], 27u);
    }
}

TEST_F(Shooting, BulletHurtsTheEnemyItTouchesAndEndsWithAnImpact) {
    Arm();
    platform::GameObject& enemy = Enemy({0.0f, 0.0f, 4.0f}, 20);
    auto* health = enemy.GetComponent<Scripts::Characters::Health>();
    Step();
    ASSERT_EQ(Bullets().size(), 1u);
    // A handle tests false once its object is gone, whereas the raw pointer would dangle after the
    // hit.
    const platform::Handle<Bullet> bullet(Bullets().front());
    EXPECT_NEAR(glm::length(bullet->GetComponent<platform::Rigidbody>()->velocity()),
                settings.pistol.bulletSpeed, 1e-3f);
    // The muzzle flash played and one shell flew.
    auto* holder = figure.pistol->_weaponHolder.get();
    EXPECT_EQ(holder->_fireParticles->PlayCount(), 1);
    EXPECT_EQ(holder->_shellParticles->EmittedTotal(), 1);
    StepSeconds(0.25f);
    EXPECT_FALSE(bullet);
    EXPECT_EQ(health->Current, 20 - settings.pistol.damage);
    const platform::Handle<platform::GameObject> impact(scene().Find("Bullet Impact"));
    ASSERT_TRUE(impact);
    EXPECT_EQ(impact->transform().parent(), &enemy.transform()) << "it sticks to what was hit";
    StepSeconds(1.0f);
    EXPECT_FALSE(impact) << "the impact removes itself";
}

TEST_F(Shooting, UpgradesRaiseDamageByTwoOnTheGunThatFires) {
    Arm();
    figure.data->UpgradeGun(WeaponType::Rifle);
    figure.data->UpgradeGun(WeaponType::AutomaticRifle);
    // Rifle is the type that upgrades the pistol and AutomaticRifle the SMG. The damage rises at
    // once on both guns, including the one not in hand, and a bullet takes its gun's value when
    // fired.
    EXPECT_EQ(figure.pistol->_force, settings.pistol.damage + 2);
    EXPECT_EQ(figure.smg->_force, settings.smg.damage + 2);
    Enemy({0.0f, 0.0f, 2.0f});
    Step();
    ASSERT_EQ(Bullets().size(), 1u);
    EXPECT_EQ(Bullets().front()->Force, settings.pistol.damage + 2);
}

TEST_F(Shooting, BulletsThatMeetNothingLiveTwoSeconds) {
    Arm();
    platform::GameObject& enemy = Enemy({0.0f, 0.0f, 2.0f});
    Step();
    ASSERT_EQ(Bullets().size(), 1u);
    // Gone before the bullet gets there: the bullet flies on.
    Scripts::Infrastructure::EnemysHolder::Enemys().RemoveEnemy(enemy);
    scene().Destroy(enemy);
    // 1.9 s and then 0.2 s more put the two checks on either side of the two-second life.
    StepSeconds(1.9f);
    EXPECT_EQ(Bullets().size(), 1u);
    StepSeconds(0.2f);
    EXPECT_TRUE(Bullets().empty());
}

TEST_F(Shooting, BulletsFromATiltedMuzzleFlyLevelAtFullSpeed) {
    struct Case {
        const char* name;
        int gun;          // PlayerData's gun index: 0 pistol, 1 shotgun
        Vec3 muzzleTilt;  // degrees: pitch, yaw, roll
        float heading;    // degrees from north of the first bullet
    };
    // Pitch and roll must not change the heading, while yaw must: 30 degrees of yaw gives 30. The
    // shotgun has no upgrade here, so it fires two pellets at -2 and 3, and the first one sets the
    // expected -2.
    const Case cases[] = {
        {"pistol tipped up", 0, {-35.0f, 0.0f, 0.0f}, 0.0f},
        {"pistol tipped down and turned", 0, {50.0f, 30.0f, 0.0f}, 30.0f},
        {"shotgun tipped up and rolled", 1, {-40.0f, 0.0f, 25.0f}, -2.0f},
    };
    Arm();
    Enemy({0.0f, 0.0f, 3.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        figure.data->ChangeWeapon(c.gun);
        Scripts::Weapons::Weapon* gun = figure.shootSystem->ActiveWeapon();
        platform::Transform& muzzle = *gun->_weaponHolder->Gun;
        muzzle.SetLocalRotation(platform::Euler(c.muzzleTilt));
        // Pitches of 35, 50 and 40 degrees give about 0.57, 0.77 and 0.64 for a gun held level. A
        // lower value would mean that the tilt was lost and the case proved nothing.
        ASSERT_GT(std::abs(muzzle.forward().y), 0.3f) << "the muzzle really is tilted";
        const float height = muzzle.position().y;
        // Earlier bullets go at the end of the next frame; only the tilted shot's stay.
        for (Bullet* old : Bullets()) {
            scene().Destroy(old->gameObject());
        }
        // Waits out whatever reload the previous case left, then stops in the very frame of the
        // next shot. The frame limit counts from the engine's start, across the cases, and keeps a
        // gun that never fires from hanging the test; the empty list then fails the assertion
        // below.
        for (const int shots = Shots(); Shots() == shots && engine().time().FrameCount() < 600;) {
            Step();
        }
        const std::vector<Bullet*> bullets = Bullets();
        ASSERT_FALSE(bullets.empty());
        for (Bullet* bullet : bullets) {
            const Vec3 velocity = bullet->GetComponent<platform::Rigidbody>()->velocity();
            EXPECT_NEAR(velocity.y, 0.0f, 1e-5f);
            // The pistol's speed is the measure for the shotgun case too. Flattening the direction
            // without normalizing it would lose speed: at 35 degrees of tilt only 0.82 of it would
            // remain.
            EXPECT_NEAR(glm::length(velocity), settings.pistol.bulletSpeed, 1e-3f)
                << "the whole speed goes along the ground";
            EXPECT_NEAR(bullet->transform().forward().y, 0.0f, 1e-5f) << "it faces its flight";
        }
        const Vec3 first = bullets.front()->transform().forward();
        EXPECT_NEAR(std::atan2(first.x, first.z) * platform::Rad2Deg, c.heading, 0.01f);
        // Six frames of flight would reveal a drop or climb that the velocity at launch does not.
        Step(6);
        for (Bullet* bullet : Bullets()) {
            EXPECT_NEAR(bullet->transform().position().y, height, 1e-4f)
                << "still at muzzle height";
        }
    }
}

class Turret : public testing_support::EngineTest {};

TEST_F(Turret, WithoutPlayerDataItsBasicGunIsTheActiveOne) {
    Scripts::Weapons::Weapon* gun = nullptr;
    Scripts::Weapons::ShootSystem* shooter = nullptr;
    {
        platform::Scene::ConstructionScope scope(scene());
        auto& object = scene().CreateObject("turret");
        gun = &object.AddComponent<Scripts::Weapons::Weapon>();
        gun->_bulletPrototype = level::BulletTemplate();
        gun->_weaponHolder = &object.AddComponent<Scripts::Weapons::WeaponHolder>();
        gun->_weaponHolder->Gun = &object.transform();
        shooter = &object.AddComponent<Scripts::Weapons::ShootSystem>();
        // The rifle slot holds the basic gun, which is the fallback when there is no player data
        // to name another.
        shooter->_rifle = gun;
    }
    EXPECT_EQ(shooter->ActiveWeapon(), gun);
}
