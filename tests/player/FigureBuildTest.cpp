/*
 * Checks that building a figure fails with a clear message when a needed reference is missing, and
 * that a complete figure starts unable to shoot. The first test builds a second figure next to the
 * fixture's own, clears one reference inside a construction scope and compares the error text and
 * the object count. The second test follows the shoot system from off to on, with a monster in
 * range.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "characters/Equipments.h"
#include "core/GameState.h"
#include "loot/Inventory.h"
#include "loot/InventoryInteract.h"
#include "platform/core/Errors.h"
#include "player/BaseRegen.h"
#include "player/DeathHandler.h"
#include "player/Player.h"
#include "player/PlayerAiming.h"
#include "player/PlayerMovement.h"
#include "player/PlayerUpgrades.h"
#include "support/FigureScene.h"
#include "ui/hud/HealthBar.h"
#include "weapons/Bullet.h"
#include "weapons/ShootSystem.h"
#include "weapons/Shotgun.h"
#include "weapons/Smg.h"
#include "weapons/WeaponHolder.h"

using level::Figure;
using Scripts::Infrastructure::GameState;

class FigureBuild : public testing_support::FigureTest {};

TEST_F(FigureBuild, TheBuildNamesTheFirstReferenceLeftUnsetAndKeepsNothingOfTheFigure) {
    // The fixture's figure passed the check; a second one, built with a reference cleared, fails
    // it when its scope closes.
    struct Case {
        const char* expected;
        std::function<void(const Figure&)> clear;
    };
    using Scripts::Characters::DeathHandler;
    // Each entry pairs the full expected message with the one change that should cause it. The
    // Figure is passed as const, yet its parts can be changed because it holds pointers to them.
    const std::vector<Case> cases = {
        {"PlayerUpgrades._inventory is not set",
         [](const Figure& f) { f.upgrades->_inventory = nullptr; }},
        {"PlayerUpgrades._movement is not set",
         [](const Figure& f) { f.upgrades->_movement = nullptr; }},
        {"Player._shootSystem is not set",
         [](const Figure& f) { f.player->_shootSystem = nullptr; }},
        {"Inventory.Container is not set",
         [](const Figure& f) { f.inventory->Container = nullptr; }},
        {"PlayerAiming._movement is not set",
         [](const Figure& f) { f.aiming->_movement = nullptr; }},
        {"ShootSystem._rifle is not set", [](const Figure& f) { f.shootSystem->_rifle = nullptr; }},
        {"Equipments._rifle is not set", [](const Figure& f) { f.equipments->_rifle = nullptr; }},
        {"BaseRegen.ParticleSystem is not set",
         [](const Figure& f) { f.regen->ParticleSystem = nullptr; }},
        {"Smg._weaponHolder is not set", [](const Figure& f) { f.smg->_weaponHolder = nullptr; }},
        {"Shotgun._bulletPrototype is not set",
         [](const Figure& f) { f.shotgun->_bulletPrototype = platform::Template(); }},
        {"WeaponHolder.Gun is not set",
         [](const Figure& f) { f.shotgun->_weaponHolder->Gun = nullptr; }},
        {"DeathHandler._player is not set",
         [](const Figure& f) { f.model->GetComponent<DeathHandler>()->_player = nullptr; }},
        {"InventoryInteract.Zone is not set", [](const Figure& f) { f.interact->Zone = nullptr; }},
        {"HealthBar.Label is not set", [](const Figure& f) { f.healthBar->Label = nullptr; }},
    };
    // Taken while only the fixture's figure exists, so each failed build must bring the scene back
    // to this number.
    const std::size_t objects = scene().ObjectCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Starts empty for each case, so a build that does not throw fails the comparison below.
        std::string message;
        try {
            // The check runs when this scope closes, after the reference has been cleared. The
            // scope therefore has to sit inside the try block, so that the exception thrown at its
            // end is caught.
            platform::Scene::ConstructionScope scope(scene());
            c.clear(level::BuildFigure(scene(), settings));
        } catch (const platform::MissingReference& e) {
            message = e.what();
        }
        EXPECT_EQ(message, c.expected);
        EXPECT_EQ(scene().ObjectCount(), objects) << "nothing of the second figure stays";
    }
    // Running a frame after all the failed builds shows that the scene still works and still holds
    // a single player.
    Step();
    EXPECT_EQ(scene().FindObjectsOfType<Scripts::Characters::Player>(true).size(), 1u);
}

TEST_F(FigureBuild, StartsWithItsShootSystemSwitchedOff) {
    // The fixture made the zone unsafe before building; the figure's creation made it safe and
    // switched its gun off.
    EXPECT_TRUE(GameState::State().IsSafe());
    EXPECT_FALSE(figure.shootSystem->enabled());
    // So even outside the base, with a monster in range, it holds fire until a shoot-area
    // volume switches the shoot system on.
    GameState::State().SetIsSafe(false);
    // The monster gives the figure a target, so the lack of bullets can only come from the
    // disabled shoot system.
    Enemy({0.0f, 0.0f, 2.0f});
    StepSeconds(1.0f);
    EXPECT_FALSE(figure.shootSystem->enabled());
    EXPECT_TRUE(scene().FindObjectsOfType<Scripts::Weapons::Bullet>().empty());
    figure.shootSystem->SetEnabled(true);
    Step();
    EXPECT_EQ(scene().FindObjectsOfType<Scripts::Weapons::Bullet>().size(), 1u)
        << "the same scene fires once the system is on";
}
