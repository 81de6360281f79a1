/*
 * Tests PlayerMover on a plain body with only a ground box and a character controller. Joystick
 * and keys steer it together, upgrades set its speed, and gravity pulls it down once the ground is
 * gone.
 */
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "platform/physics/CharacterController.h"
#include "player/PlayerMover.h"
#include "support/FigureScene.h"

using platform::Vec3;

class StandAloneMover : public testing_support::EngineTest {
protected:
    void SetUp() override {
        ground = &scene().CreateObject("Ground");
        // The box is one unit high, so its centre at -0.5 puts the top at height 0.
        ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<platform::BoxCollider>(Vec3{100.0f, 1.0f, 100.0f});
        body = &scene().CreateObject("Mover");
        // A height of 1.8 centred at 0.9 puts the foot of the capsule at the body's own position,
        // on the ground.
        controller =
            &body->AddComponent<platform::CharacterController>(0.4f, 1.8f, Vec3{0.0f, 0.9f, 0.0f});
        mover = &body->AddComponent<Scripts::Characters::PlayerMover>();
        mover->_characterController = controller;
    }
    platform::GameObject* ground = nullptr;
    platform::GameObject* body = nullptr;
    platform::CharacterController* controller = nullptr;
    Scripts::Characters::PlayerMover* mover = nullptr;
};

TEST_F(StandAloneMover, TheFurtherPushedAxisWinsAndItFacesItsWay) {
    engine().input().ForceJoystick(platform::Vec2{0.2f, 0.0f});
    engine().input().ForceAxis("Vertical", 0.8f);
    Step(60);
    const Vec3 p = body->transform().position();
    // Horizontal from the joystick (0.2 beats the keys' 0), vertical from the keys: a unit
    // direction at full speed, so one second covers five units.
    EXPECT_NEAR(glm::length(Vec3(p.x, 0.0f, p.z)), 5.0f, 0.05f);
    EXPECT_GT(p.z, p.x);
    // The direction keeps the ratio of 0.2 to 0.8, so of the five units about 1.2 go along x and
    // 4.9 along z.
    EXPECT_GT(glm::dot(body->transform().forward(), glm::normalize(Vec3(0.2f, 0.0f, 0.8f))),
              0.999f);
}

TEST_F(StandAloneMover, UpgradeSetsTheSpeedFromTheStartingSpeed) {
    Step();
    mover->Upgrade(3);
    mover->Upgrade(2);
    // Each upgrade counts from the starting 5 and replaces the one before: 5 + 2 = 7, not 5 + 3 +
    // 2 = 10.
    EXPECT_FLOAT_EQ(mover->_speed, 7.0f);
}

TEST_F(StandAloneMover, ItsGravityBuildsUpAsItFalls) {
    scene().Destroy(*ground);
    body->transform().SetPosition({0.0f, 100.0f, 0.0f});
    Step(60);
    const float afterOne = 100.0f - body->transform().position().y;
    Step(60);
    const float afterTwo = 100.0f - body->transform().position().y;
    // Falling from rest under 9.81: about 4.9 units in the first second, 19.6 after two.
    EXPECT_NEAR(afterOne, 4.9f, 0.2f);
    // Four times the first distance in twice the time shows that the speed grows. A steady fall
    // would only have doubled it.
    EXPECT_NEAR(afterTwo, 19.6f, 0.4f);
}
