/*
 * Pushes a forced joystick, steps the engine and compares the figure's position, facing and camera
 * with values worked out by hand. Movement's tests run on the figure that FigureTest supplies,
 * with input open from the first step. CameraFlight builds its own scene with start money and a
 * tutorial, so the camera first flies towards the money while input is blocked, and the flight's
 * end begins the tutorial. In both, the stick is set before the steps that should feel it, and the
 * checks read what those steps leave behind.
 */
#include <gtest/gtest.h>

#include "core/AllServices.h"
#include "core/GameState.h"
#include "core/InputService.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Camera.h"
#include "player/CameraMover.h"
#include "player/PlayerMovement.h"
#include "support/FigureScene.h"
#include "tutorial/TutorialService.h"
#include "tutorial/TutorialStage.h"

using platform::Vec3;
using Scripts::Infrastructure::GameState;

class Movement : public testing_support::FigureTest {
protected:
    Vec3 Position() const { return figure.root->transform().position(); }
    Vec3 Forward() const { return figure.root->transform().forward(); }
};

TEST_F(Movement, AnyDeflectionMovesAtFullSpeed) {
    // Pushed "up" on the screen walks north, whatever the size of the push.
    for (const float push : {1.0f, 0.3f, 0.001f}) {
        // The figure is not put back between pushes, so only the distance covered in this round
        // counts.
        const Vec3 before = Position();
        Joystick(0.0f, push);
        Step(30);  // half a second
        const Vec3 moved = Position() - before;
        // If the walk were scaled by the push, 0.001 would leave the figure almost where it was,
        // far outside the tolerance of 0.05.
        EXPECT_NEAR(moved.z, settings.speed * 0.5f, 0.05f) << "push " << push;
        EXPECT_NEAR(moved.x, 0.0f, 1e-3f);
    }
}

TEST_F(Movement, DirectionIsRelativeToTheCameraAndKeptWhenStopping) {
    Joystick(1.0f, 0.0f);
    Step(10);
    EXPECT_NEAR(figure.movement->MovementVector().x, 1.0f, 1e-5f) << "screen right is east";
    Joystick(0.0f, 0.0f);
    // The facing turns over many steps, so a full second passes before it is compared with the
    // direction.
    Step(60);
    EXPECT_NEAR(figure.movement->MovementVector().x, 1.0f, 1e-5f);
    // It keeps turning towards the last direction, and ends facing it.
    EXPECT_GT(glm::dot(Forward(), Vec3(1.0f, 0.0f, 0.0f)), 0.999f);
    // MovementVector still points east here, so standing still has to be read from the
    // controller's velocity.
    EXPECT_NEAR(glm::length(figure.controller->velocity()), 0.0f, 1e-3f);
}

TEST_F(Movement, AimsAtTheNearestMonsterOutsideButAlongMovementInsideTheBase) {
    Enemy({4.0f, 0.0f, -2.0f});  // east of the figure, within the aiming range
    Joystick(0.0f, 1.0f);
    // The facing checked next depends on this flag: with it off, the figure would turn to the
    // monster instead.
    ASSERT_TRUE(GameState::State().IsSafe());
    Step(30);
    EXPECT_GT(glm::dot(Forward(), Vec3(0.0f, 0.0f, 1.0f)), 0.99f) << "in the base: along the walk";
    // Only the flag changes; the figure is not moved out of the base. The stick is let go as well,
    // so the turn that follows cannot come from walking.
    GameState::State().SetIsSafe(false);
    Joystick(0.0f, 0.0f);
    Step(60);
    // The figure has walked north since the start, so the direction is taken from where it stands
    // now, with its height dropped to keep the vector level.
    const Vec3 toEnemy =
        glm::normalize(Vec3(4.0f, 0.0f, -2.0f) - Vec3(Position().x, 0.0f, Position().z));
    EXPECT_GT(glm::dot(Forward(), toEnemy), 0.99f) << "outside: at the monster";
}

TEST_F(Movement, SpeedUpgradeAddsExactlyOne) {
    // Only the first argument may show in the speed; the 37 must leave no trace in it.
    figure.data->ChangeSpeed(1, 37);
    EXPECT_FLOAT_EQ(figure.movement->Speed(), settings.speed + 1.0f);
    EXPECT_EQ(figure.data->Speed(), 1);
}

TEST_F(Movement, CameraFollowsAtItsOffsetKeepingItsHeightWithoutAFlight) {
    auto* input = Scripts::Infrastructure::AllServices::Instance()
                      .Single<Scripts::Infrastructure::InputService>();
    // A single step is enough for a flight to block input, as CameraFlight's first check shows, so
    // open input here means that none began.
    Step();
    EXPECT_FALSE(input->IsBlocked());
    platform::GameObject* camera = scene().Find("Main Camera");
    ASSERT_NE(camera, nullptr);
    Joystick(1.0f, 0.0f);
    Step(60);
    // The offset is added along the world's axes: the figure has walked east, yet the camera stays
    // to the south of it.
    const Vec3 expected = Position() + Vec3(0.0f, 14.0f, -9.0f);
    EXPECT_NEAR(glm::distance(camera->transform().position(), expected), 0.0f, 1e-4f);
}

namespace {
class RecordingStage : public Scripts::Tutorial::TutorialStage {
public:
    // A count instead of a flag, so that a stage begun twice would show as 2.
    int begun = 0;
    void OnBegin() override { ++begun; }
    void OnFinish() override {}
};
}  // namespace

// The level's opening: the camera flies from behind the figure to the start money and back to
// the figure's side, then starts a one-stage tutorial.
class CameraFlight : public testing_support::EngineTest {
protected:
    // From and To below are worked out by hand from this offset and do not follow it when it
    // changes.
    static inline const Vec3 Offset{0.0f, 14.0f, -9.0f};
    // The figure starts at (0, 0, -2), the money lies at (0, 0, 16).
    static inline const Vec3 From{0.0f, 14.0f, -11.0f};
    // By axis: x is 0 + 0 + 1 = 1, y is 0 + 14 + 0 = 14 and z is 16 - 9 - 1 = 6.
    static inline const Vec3 To{1.0f, 14.0f, 6.0f};  // money + offset + (1, 0, -1)

    void SetUp() override {
        // The scope lasts until the end of SetUp, so the player, the stage list and the camera's
        // targets are all in place before a test takes its first step.
        platform::Scene::ConstructionScope scope(scene());
        auto& root = scene()
                         .CreateObject("CompositionRoot")
                         .AddComponent<Scripts::Infrastructure::CompositionRoot>();
        figure = level::BuildFigure(scene(), level::FigureSettings{});
        root._player = figure.root;
        platform::GameObject& money = scene().CreateObject("Start Money");
        money.transform().SetPosition({0.0f, 0.0f, 16.0f});
        platform::GameObject& tutorialObject = scene().CreateObject("Tutorial");
        auto& tutorial = tutorialObject.AddComponent<Scripts::Tutorial::TutorialService>();
        stage = &tutorialObject.AddComponent<RecordingStage>();
        tutorial._stages.emplace_back(stage);
        camera = &level::BuildCamera(scene(), figure, Offset, &money, &tutorial).transform();
    }

    level::Figure figure;
    RecordingStage* stage = nullptr;
    platform::Transform* camera = nullptr;
};

TEST_F(CameraFlight, BlocksInputForSevenSecondsThenStartsTheTutorial) {
    auto* input = Scripts::Infrastructure::AllServices::Instance()
                      .Single<Scripts::Infrastructure::InputService>();
    // The stick stays pushed north for the whole test. That makes the figure's standing still
    // proof of the block, and its later walk proof that the block has gone without a new push.
    engine().input().ForceJoystick(platform::Vec2{0.0f, 1.0f});
    Step();
    EXPECT_TRUE(input->IsBlocked());
    // With the first step this comes just short of 7 s; the 0.2 s further down crosses it.
    StepSeconds(6.9f);
    EXPECT_TRUE(input->IsBlocked());
    EXPECT_EQ(stage->begun, 0);
    EXPECT_NEAR(figure.root->transform().position().z, -2.0f, 1e-4f) << "the figure stood still";
    // The camera is already at its goal while input is still blocked, so arriving is not by itself
    // what gives control back.
    EXPECT_NEAR(glm::distance(camera->position(), To), 0.0f, 1e-3f);
    StepSeconds(0.2f);
    EXPECT_FALSE(input->IsBlocked());
    EXPECT_EQ(stage->begun, 1) << "the flight's end starts the tutorial";
    Step(30);
    EXPECT_GT(figure.root->transform().position().z, -2.0f);
    // The follow keeps the height the flight ended at.
    EXPECT_NEAR(camera->position().y, 14.0f, 1e-4f);
}

TEST_F(CameraFlight, FliesWithQuadraticEaseInOut) {
    // Quadratic ease-in-out: slow start, half way at half time, slow end.
    const auto eased = [](float u) {
        // For example, a quarter of the time gives 2 * 0.0625 = 0.125 of the way, and three
        // quarters give 1 - 0.5 * 0.5 / 2 = 0.875.
        return u < 0.5f ? 2.0f * u * u : 1.0f - (2.0f - 2.0f * u) * (2.0f - 2.0f * u) / 2.0f;
    };
    // The camera at `seconds` since the level began.
    const auto at = [&](float seconds) {
        // Steps only the time missing from the engine's clock, so the calls must ask for ever
        // later moments.
        StepSeconds(seconds - static_cast<float>(engine().time().Now()));
        return camera->position();
    };
    using Scripts::Characters::CameraMover;
    // Compared exactly, since a camera that has not set off has gathered no rounding error.
    EXPECT_EQ(at(CameraMover::FlightDelay - 0.05f), From) << "still for the first second";
    for (const float u : {0.1f, 0.25f, 0.5f, 0.75f, 0.9f}) {
        SCOPED_TRACE(::testing::Message() << "at " << u << " of the way");
        const Vec3 position = at(CameraMover::FlightDelay + u * CameraMover::FlightDuration);
        const Vec3 expected = From + (To - From) * eased(u);
        EXPECT_NEAR(position.x, expected.x, 1e-3f);
        EXPECT_NEAR(position.z, expected.z, 1e-3f);
        // Both ends of the flight are 14 high, so the height may not change on the way.
        EXPECT_NEAR(position.y, From.y, 1e-4f);
    }
    EXPECT_NEAR(glm::distance(at(CameraMover::FlightDelay + CameraMover::FlightDuration), To), 0.0f,
                1e-4f);
}
