/*
 * Checks which gun model and which animator pose layer the figure shows as the zone, the chosen
 * weapon and its health change, and when its footsteps sound. Most cases change GameState or the
 * weapon data and read the result at once, without stepping a frame, so those updates must arrive
 * through the change itself. The footstep cases count calls recorded by the silent audio backend
 * instead of listening to anything.
 */
#include <gtest/gtest.h>

#include "characters/Equipments.h"
#include "characters/Health.h"
#include "characters/PlayerAnimator.h"
#include "core/GameState.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudioBackend.h"
#include "player/EquipWeaponTest.h"
#include "player/FootstepSound.h"
#include "support/FigureScene.h"
#include "weapons/ShootSystem.h"
#include "weapons/Shotgun.h"

using Scripts::Characters::PlayerAnimator;
using Scripts::Infrastructure::GameState;

class Equipment : public testing_support::FigureTest {
protected:
    // Which pose layer weighs 1 (exactly one must).
    std::string Pose() const {
        // Weights must be exactly 0 or 1, so a half-finished blend is reported as a failure. Two
        // full layers come out joined by a plus sign, which matches no single layer name.
        std::string pose;
        for (const char* layer : {PlayerAnimator::PistolLayer, PlayerAnimator::RifleLayer,
                                  PlayerAnimator::WithoutWeaponLayer}) {
            const float w = figure.animator->GetLayerWeight(figure.animator->GetLayerIndex(layer));
            if (w == 1.0f) {
                pose += pose.empty() ? layer : std::string("+") + layer;
            } else {
                EXPECT_EQ(w, 0.0f) << layer;
            }
        }
        return pose;
    }
    // Which gun models show.
    std::string Shown() {
        std::string shown;
        for (const char* name : {"Pistol", "Shotgun", "Rifle"}) {
            if (scene().Find(name)->activeSelf()) {
                shown += shown.empty() ? name : std::string("+") + name;
            }
        }
        return shown;
    }
};

TEST_F(Equipment, GunIsPutAwayInTheBaseAndTheSameOneComesOutOutside) {
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(Pose(), PlayerAnimator::WithoutWeaponLayer);
    GameState::State().SetIsSafe(false);
    EXPECT_EQ(Shown(), "Pistol");
    EXPECT_EQ(Pose(), PlayerAnimator::PistolLayer);
    // Index 2 is the rifle. The gun changes at once when outside, and this choice is what must
    // survive the next stay in the base.
    figure.data->ChangeWeapon(2);
    EXPECT_EQ(Shown(), "Rifle");
    EXPECT_EQ(Pose(), PlayerAnimator::RifleLayer);
    GameState::State().SetIsSafe(true);
    EXPECT_EQ(Shown(), "");
    GameState::State().SetIsSafe(false);
    EXPECT_EQ(Shown(), "Rifle") << "the gun shown before comes back";
}

TEST_F(Equipment, SelectingAGunInTheBaseShowsItUntilTheNextSafeChange) {
    figure.data->ChangeWeapon(1);
    EXPECT_EQ(Shown(), "Shotgun");
    EXPECT_EQ(Pose(), PlayerAnimator::RifleLayer) << "shotgun and rifle share the long-gun pose";
    figure.data->ChangeWeapon(1);
    EXPECT_EQ(Shown(), "Shotgun") << "the same index equips the same gun again";
    figure.data->ChangeWeapon(7);
    EXPECT_EQ(Shown(), "Shotgun") << "an index outside 0..2 changes nothing";
    EXPECT_EQ(figure.shootSystem->ActiveWeapon(),
              static_cast<Scripts::Weapons::Weapon*>(figure.shotgun));
}

TEST_F(Equipment, DyingOutsideHidesTheGunAndTakesTheEmptyHandedPose) {
    GameState::State().SetIsSafe(false);
    ASSERT_EQ(Shown(), "Pistol");
    // The blow kills, and death turns the zone safe, which puts the gun away just as walking into
    // the base would.
    figure.health->TakeDamage(1000);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(Pose(), PlayerAnimator::WithoutWeaponLayer);
}

TEST_F(Equipment, DebugKeysActOnlyWhenSwitchedOn) {
    // The figure comes with its debug keys wired.
    ASSERT_NE(figure.equipTest, nullptr);
    ASSERT_EQ(figure.equipTest->_equipments.get(), figure.equipments);
    Step();
    engine().input().SetKey(platform::Key::Z, true);
    Step();
    // The empty result means that Z did not select the rifle: choosing a gun shows it even in the
    // base.
    EXPECT_EQ(Shown(), "") << "a shipped game ignores Z";
}

TEST_F(Equipment, FootstepOfAClipAtHalfWeightIsSilent) {
    auto* footsteps = figure.model->GetComponent<Scripts::Characters::FootstepSound>();
    ASSERT_NE(footsteps, nullptr);
    Step();
    platform::SilentAudioBackend* silent = engine().audio().Silent();
    ASSERT_NE(silent, nullptr);
    const auto before = silent->Count(platform::AudioCallKind::ClipAtPoint);
    platform::OperationCall call;
    call.name = "Footstep";
    // The weight has to be above one half: 0.5 stays silent and 0.51 plays once. When two blended
    // clips share the weight evenly, neither one makes a sound.
    call.weight = 0.5f;
    footsteps->Footstep(call);
    EXPECT_EQ(silent->Count(platform::AudioCallKind::ClipAtPoint), before);
    call.weight = 0.51f;
    footsteps->Footstep(call);
    EXPECT_EQ(silent->Count(platform::AudioCallKind::ClipAtPoint), before + 1);
}

TEST_F(Equipment, WalkingRaisesFootstepsFromTheDominantClip) {
    platform::SilentAudioBackend* silent = engine().audio().Silent();
    Joystick(0.0f, 1.0f);
    StepSeconds(2.0f);
    // This is a lower bound, so the test does not depend on the exact timing of the steps within
    // the two seconds.
    EXPECT_GE(silent->Count(platform::AudioCallKind::ClipAtPoint), 4u);
}
