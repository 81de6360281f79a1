/*
 * Walks a figure with the joystick into and out of trigger volumes and checks what each crossing
 * does. Entering a safe or unsafe volume sets the process-wide zone state and the figure's firing,
 * and leaving restores neither. The gate answers both ways, opening on entry and closing on exit.
 * Tests hold the joystick for a span of simulated time, so the volumes' places and sizes must stay
 * matched to the figure's walking speed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/GameState.h"
#include "core/Gate.h"
#include "level/Layers.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "support/FigureScene.h"
#include "weapons/ShootSystem.h"

using Scripts::Infrastructure::GameState;

class ZoneVolumes : public testing_support::FigureTest {};

TEST_F(ZoneVolumes, EnteringASafeVolumeWhenAlreadySafeStillSwitchesFiringOff) {
    ShootArea(true, {0.0f, 1.0f, 1.0f}, {6.0f, 2.0f, 1.0f});
    ASSERT_TRUE(GameState::State().IsSafe());
    // Switched on by hand so that the final check can fail. With no Changed event raised, the
    // volume itself must switch firing off on entry.
    figure.shootSystem->SetEnabled(true);
    int changes = 0;
    auto subscription = GameState::State().Changed.Subscribe([&] { ++changes; });
    Joystick(0.0f, 1.0f);
    StepSeconds(1.0f);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(figure.shootSystem->enabled());
}

TEST_F(ZoneVolumes, LeavingAVolumeChangesNothingTheLastEnteredCounts) {
    ShootArea(false, {0.0f, 1.0f, 1.0f}, {6.0f, 2.0f, 1.0f});
    Joystick(0.0f, 1.0f);
    StepSeconds(1.0f);
    EXPECT_FALSE(GameState::State().IsSafe());
    Joystick(0.0f, -1.0f);
    StepSeconds(1.0f);
    EXPECT_FALSE(GameState::State().IsSafe()) << "walking back out of it keeps it unsafe";
    // Firing, like the zone, keeps what the last volume entered gave it.
    EXPECT_TRUE(figure.shootSystem->enabled());
}

TEST_F(ZoneVolumes, OnlyTheFigureSetsTheZone) {
    ShootArea(false, {5.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    platform::GameObject& stranger = scene().CreateObject("Stranger");
    // It shares the player's layer and has a character controller of its own, so neither of these
    // may be what marks the figure.
    stranger.SetLayer(level::Layers::Player);
    stranger.transform().SetPosition({5.0f, 0.0f, 0.0f});
    stranger.AddComponent<platform::CharacterController>(0.4f, 1.8f,
                                                         platform::Vec3{0.0f, 0.9f, 0.0f});
    Step(3);
    // The zone starts out safe, so a volume that answered to the stranger would have turned it
    // unsafe.
    EXPECT_TRUE(GameState::State().IsSafe());
}

TEST_F(ZoneVolumes, GateOpensWhileTheFigureStandsInIt) {
    auto controller = std::make_shared<platform::AnimatorController>("Gate");
    controller->AddTrigger("Open");
    controller->AddTrigger("Close");
    controller->AddClip(platform::AnimationClip("Closed", 1.0f, true));
    controller->AddClip(platform::AnimationClip("Opened", 1.0f, true));
    const int layer = controller->AddLayer("Base Layer", 1.0f);
    controller->AddState(layer,
                         platform::AnimatorState("Closed", platform::Motion::Clip("Closed")));
    controller->AddState(layer,
                         platform::AnimatorState("Opened", platform::Motion::Clip("Opened")));
    // These two transitions are the sole links between the states and each needs its trigger, so
    // the current state tells which trigger the gate last sent.
    controller->AddTransition(layer, platform::AnimatorTransition("Closed", "Opened")
                                         .When(platform::AnimatorCondition::Trigger("Open")));
    controller->AddTransition(layer, platform::AnimatorTransition("Opened", "Closed")
                                         .When(platform::AnimatorCondition::Trigger("Close")));

    platform::GameObject& gate = scene().CreateObject("Gate");
    gate.SetLayer(level::Layers::Zone);
    gate.transform().SetPosition({0.0f, 1.0f, 2.0f});
    gate.AddComponent<platform::BoxCollider>(platform::Vec3{5.0f, 2.0f, 4.0f}).SetTrigger(true);
    auto& animator = gate.AddComponent<platform::Animator>(controller);
    // The animator sits on the same object as the gate, so the plain pointer lives as long as its
    // user.
    gate.AddComponent<Scripts::Infrastructure::Gate>().Animator = &animator;

    Step(2);
    EXPECT_TRUE(animator.IsInState("Closed"));
    Joystick(0.0f, 1.0f);
    // Half a second is enough to be inside the volume, and a further second and a half, with the
    // joystick still held, to be out on the far side.
    StepSeconds(0.5f);
    EXPECT_TRUE(animator.IsInState("Opened"));
    StepSeconds(1.5f);
    EXPECT_TRUE(animator.IsInState("Closed")) << "the figure walked on through";
}
