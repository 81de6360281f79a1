/*
 * Puts the built figure through death, rebirth and healing by dealing damage, moving the joystick
 * and stepping frames, then reads its components. The cases share the global GameState: creating
 * the figure marks the zone safe, death does so again, and crossing a shoot-area volume can turn
 * it unsafe. Cases that need an armed figure outside the base therefore walk it out first, while
 * the regeneration cases never walk and set health or the safe flag directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "characters/Equipments.h"
#include "characters/Health.h"
#include "core/AllServices.h"
#include "core/GameState.h"
#include "core/InputService.h"
#include "loot/Inventory.h"
#include "loot/LootItem.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CharacterController.h"
#include "player/BaseRegen.h"
#include "player/Player.h"
#include "player/PlayerAiming.h"
#include "player/PlayerMovement.h"
#include "support/FigureScene.h"
#include "weapons/ShootSystem.h"

using platform::Vec3;
using Scripts::Infrastructure::GameState;

class FigureDeath : public testing_support::FigureTest {
protected:
    Scripts::Infrastructure::InputService& Input() {
        return *Scripts::Infrastructure::AllServices::Instance()
                    .Single<Scripts::Infrastructure::InputService>();
    }
    // Walks out through an unsafe volume, as the figure does at the gate.
    void LeaveTheBase() {
        // The volume must exist before the walk starts. It stays in the scene, so a second walk
        // from the start point meets it again.
        ShootArea(false, {0.0f, 1.0f, 3.0f}, {10.0f, 2.0f, 2.0f});
        Joystick(0.0f, 1.0f);
        StepSeconds(1.5f);
        Joystick(0.0f, 0.0f);
        Step();
        ASSERT_FALSE(GameState::State().IsSafe());
        ASSERT_TRUE(figure.shootSystem->enabled());
    }
    Scripts::Loot::LootItem& Banknote() {
        auto& item = scene().CreateObject("Banknote").AddComponent<Scripts::Loot::LootItem>();
        item.transform().SetPosition(figure.root->transform().position() + Vec3{1.0f, 0.0f, 0.0f});
        return item;
    }
};

TEST_F(FigureDeath, DyingSwitchesTheFigureOffAndDropsTheStack) {
    LeaveTheBase();
    for (int i = 0; i < 3; ++i) {
        figure.inventory->Pickup(Banknote());
    }
    StepSeconds(1.0f);
    int changes = 0;
    // Subscribed only now, so the change to unsafe on the way out is not counted. The one change
    // expected is death making the zone safe.
    auto subscription = GameState::State().Changed.Subscribe([&] { ++changes; });
    figure.health->TakeDamage(500);

    // No frame is stepped after the blow, so everything checked here has to happen within the
    // TakeDamage call.
    EXPECT_TRUE(figure.player->IsDead);
    EXPECT_TRUE(GameState::State().IsSafe());
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(figure.shootSystem->enabled());
    EXPECT_FALSE(figure.controller->enabled());
    EXPECT_FALSE(figure.movement->enabled());
    EXPECT_FALSE(figure.aiming->enabled());
    EXPECT_TRUE(Input().IsBlocked());
    EXPECT_EQ(figure.controller->velocity(), platform::VecZero);
    EXPECT_EQ(figure.inventory->Count(), 0);
    for (auto* item : scene().FindObjectsOfType<Scripts::Loot::LootItem>()) {
        EXPECT_FALSE(item->IsPicked);
        EXPECT_EQ(item->transform().parent(), nullptr) << "dropped where it was";
    }
}

TEST_F(FigureDeath, DamageWhileDeadCausesNoSecondDeath) {
    figure.health->TakeDamage(100);
    ASSERT_TRUE(figure.player->IsDead);
    // The zone turns unsafe while the figure lies dead; a second death would make it safe again.
    GameState::State().SetIsSafe(false);
    // An enabled Death raises its event for every strike that leaves health at zero, so a repeated
    // strike must not run the figure's death handling again.
    figure.health->TakeDamage(10);
    figure.health->TakeDamage(10);
    EXPECT_FALSE(GameState::State().IsSafe());
    EXPECT_EQ(figure.health->Current, 0);
}

TEST_F(FigureDeath, TheDeathAnimationsEndBringsTheFigureBackAtItsStart) {
    LeaveTheBase();
    const Vec3 died = figure.root->transform().position();
    // Had the figure not moved, the later check that it is back at its start would prove nothing.
    ASSERT_GT(died.z, 0.0f);
    figure.health->TakeDamage(100);
    Step();
    EXPECT_TRUE(figure.animator->IsInState("Death") ||
                figure.animator->GetNextStateName() == "Death");
    // Reborn is not called here: the rebirth has to come from the animation as frames pass, after
    // two seconds but within about three.
    StepSeconds(2.0f);
    EXPECT_TRUE(figure.player->IsDead) << "still lying there";
    StepSeconds(1.0f);
    EXPECT_FALSE(figure.player->IsDead);
    EXPECT_EQ(figure.health->Current, figure.health->Total);
    EXPECT_NEAR(glm::distance(figure.root->transform().position(), settings.start), 0.0f, 0.05f);
    EXPECT_TRUE(figure.controller->enabled());
    EXPECT_TRUE(figure.movement->enabled());
    EXPECT_TRUE(figure.aiming->enabled());
    EXPECT_FALSE(Input().IsBlocked());
}

TEST_F(FigureDeath, AfterRebirthItHoldsFireUntilItEntersAnUnsafeVolume) {
    LeaveTheBase();
    figure.health->TakeDamage(100);
    figure.player->Reborn();
    Step();
    EXPECT_FALSE(figure.shootSystem->enabled());
    EXPECT_TRUE(GameState::State().IsSafe());
    // The unsafe volume made by LeaveTheBase lies ahead of the start point.
    Joystick(0.0f, 1.0f);
    StepSeconds(1.5f);
    EXPECT_TRUE(figure.shootSystem->enabled());
    EXPECT_FALSE(GameState::State().IsSafe());
}

TEST_F(FigureDeath, HealthUpgradeRaisesTotalButDoesNotHeal) {
    figure.health->TakeDamage(30);
    // The total goes from 100 to 120, while current health stays at 100 - 30 = 70.
    figure.data->ChangeHealth(1, 20);
    EXPECT_EQ(figure.health->Total, 120);
    EXPECT_EQ(figure.health->Current, 70);
    EXPECT_EQ(figure.data->Health(), 1);
}

class Regeneration : public testing_support::FigureTest {};

TEST_F(Regeneration, StepsFallOnTheFramesTheRemainderReaches) {
    figure.regen->TickInSeconds = 1.0f;
    figure.regen->HealthPerTick = 1;
    figure.health->Current = 50;
    ASSERT_TRUE(figure.regen->IsWorking()) << "the figure's creation made the zone safe";
    std::vector<int> healedOn;
    auto subscription = figure.health->Healed.Subscribe(
        [&](int) { healedOn.push_back(static_cast<int>(engine().time().FrameCount())); });
    const int first = static_cast<int>(engine().time().FrameCount()) + 1;
    // Each frame adds 0.75 s, and a full second heals once and keeps the rest: 0.75 is too little,
    // 1.5 leaves 0.5, 1.25 leaves 0.25, 1.0 leaves 0, and frame 5 starts over at 0.75. The sums
    // are exact in binary, so reaching exactly 1.0 on frame 4 counts.
    Step(8, 0.75f);
    std::vector<int> relative;
    for (const int frame : healedOn) {
        relative.push_back(frame - first + 1);
    }
    EXPECT_EQ(relative, (std::vector<int>{2, 3, 4, 6, 7, 8}));
}

TEST_F(Regeneration, WaitsWhileDeadOrFullAndOnlyInTheBase) {
    figure.health->Current = figure.health->Total;
    StepSeconds(2.0f);
    EXPECT_EQ(figure.regen->Elapsed(), 0.0f) << "full: nothing gathers";
    figure.health->TakeDamage(figure.health->Total);
    // Two seconds end before the death animation does, so the figure is still dead when its health
    // is read.
    StepSeconds(2.0f);
    EXPECT_EQ(figure.health->Current, 0) << "the dead are not healed";
    figure.player->Reborn();
    figure.health->TakeDamage(40);
    GameState::State().SetIsSafe(false);
    StepSeconds(2.0f);
    EXPECT_EQ(figure.health->Current, 60) << "not outside the base";
    GameState::State().SetIsSafe(true);
    StepSeconds(2.0f);
    EXPECT_EQ(figure.health->Current, 60 + 4 * settings.regenPerTick);
}

TEST_F(Regeneration, HealthUpgradeInTheBaseStartsRegenerationNextFrame) {
    const int before = figure.health->Current;
    figure.data->ChangeHealth(1, 20);
    // Health starts full, so only the raised total leaves room to heal. The division truncates,
    // and the extra frame makes sure one tick is reached without reaching a second.
    Step(static_cast<int>(settings.regenTick / FrameTime) + 1);
    EXPECT_EQ(figure.health->Current, before + settings.regenPerTick);
}
