/*
 * Checks that a freshly built figure has its references set and starts with its gun off. The
 * wiring test empties one reference at a time, compares the message of the check with the expected
 * name and puts the reference back. The second test shows that an unsafe zone and a monster in
 * range do not start the fire until the shoot system is enabled.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "level/FigureWiring.h"
#include "loot/Inventory.h"
#include "platform/core/Errors.h"
#include "player/BaseRegen.h"
#include "player/DeathHandler.h"
#include "player/Equipments.h"
#include "player/Player.h"
#include "player/PlayerAiming.h"
#include "player/PlayerMovement.h"
#include "support/FigureScene.h"
#include "weapons/Bullet.h"
#include "weapons/ShootSystem.h"
#include "weapons/Shotgun.h"
#include "weapons/Smg.h"
#include "weapons/WeaponHolder.h"

using level::Figure;
using Scripts::Infrastructure::GameState;

class FigureBuild : public testing_support::FigureTest {};

namespace {

// Empties a reference and returns what puts it back.
template <class T>
std::function<void()> Clear(platform::Handle<T>& handle) {
    // The copy must be taken before the handle is emptied, as it is what the returned function
    // puts back.
    const platform::Handle<T> kept = handle;
    handle = nullptr;
    // The handle is captured by reference, so the component that owns it must still exist when the
    // function runs.
    return [&handle, kept] { handle = kept; };
}

std::string CheckMessage(const Figure& figure) {
    try {
        level::CheckFigureWiring(figure);
    } catch (const platform::MissingReference& e) {
        // Only a missing reference becomes a message. Any other exception passes through and fails
        // the test.
        return e.what();
    }
    return "";
}

}  // namespace

TEST_F(FigureBuild, TheWiringCheckNamesTheFirstReferenceLeftUnset) {
    ASSERT_EQ(CheckMessage(figure), "") << "the builder wires every reference";
    struct Case {
        const char* expected;
        // Empties one reference and returns the function that restores it. The figure can be const
        // because it only points at the components that are changed.
        std::function<std::function<void()>(const Figure&)> clear;
    };
    const std::vector<Case> cases = {
        {"PlayerData._inventory is not set",
         [](const Figure& f) { return Clear(f.data->_inventory); }},
        {"PlayerData._movement is not set",
         [](const Figure& f) { return Clear(f.data->_movement); }},
        {"Player._shootSystem is not set",
         [](const Figure& f) { return Clear(f.player->_shootSystem); }},
        {"Inventory.Container is not set",
         [](const Figure& f) { return Clear(f.inventory->Container); }},
        {"PlayerAiming._movement is not set",
         [](const Figure& f) { return Clear(f.aiming->_movement); }},
        {"ShootSystem._equipments is not set",
         [](const Figure& f) { return Clear(f.shootSystem->_equipments); }},
        {"Equipments._rifle is not set",
         [](const Figure& f) { return Clear(f.equipments->_rifle); }},
        {"BaseRegen.ParticleSystem is not set",
         [](const Figure& f) { return Clear(f.regen->ParticleSystem); }},
        {"Smg._weaponHolder is not set",
         [](const Figure& f) { return Clear(f.smg->_weaponHolder); }},
        {"Shotgun._weaponHolder.Gun is not set",
         [](const Figure& f) { return Clear(f.shotgun->_weaponHolder->Gun); }},
        {"DeathHandler._player is not set",
         [](const Figure& f) {
             // The handler is looked up on the model object instead of being read from a field of
             // the figure.
             return Clear(f.model->GetComponent<Scripts::Characters::DeathHandler>()->_player);
         }},
    };
    for (const Case& c : cases) {
        const std::function<void()> restore = c.clear(figure);
        EXPECT_EQ(CheckMessage(figure), c.expected);
        // Restored before the next case, because the check stops at the first gap and would
        // otherwise name this one again.
        restore();
    }
    EXPECT_EQ(CheckMessage(figure), "") << "every reference put back";
}

TEST_F(FigureBuild, StartsWithItsShootSystemSwitchedOff) {
    // The fixture made the zone unsafe before building; the figure's creation made it safe and
    // switched its gun off.
    EXPECT_TRUE(GameState::State().IsSafe());
    EXPECT_FALSE(figure.shootSystem->enabled());
    // So even outside the base, with a monster in range, it holds fire until a shoot-area
    // volume switches the shoot system on.
    GameState::State().SetIsSafe(false);
    Enemy({0.0f, 0.0f, 2.0f});
    StepSeconds(1.0f);
    EXPECT_FALSE(figure.shootSystem->enabled());
    EXPECT_TRUE(scene().FindObjectsOfType<Scripts::Weapons::Bullet>().empty());
    figure.shootSystem->SetEnabled(true);
    Step();
    // One frame with the system on gives exactly one bullet, which shows that the second of
    // silence above was due to the switch and not to the monster's place.
    EXPECT_EQ(scene().FindObjectsOfType<Scripts::Weapons::Bullet>().size(), 1u)
        << "the same scene fires once the system is on";
}
