#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"

using physics_test::PhysicsTest;
using physics_test::TriggerLog;
using platform::BoxCollider;
using platform::CharacterController;
using platform::Component;
using platform::GameObject;
using platform::SphereCollider;
using platform::Vec3;

namespace {

constexpr int PlayerLayer = 3;
constexpr int WallLayer = 6;

// Walks like the figure: every frame, (direction × speed + gravity) × frame time.
class Walker : public Component {
public:
    Vec3 direction{0.0f};
    float speed = 5.0f;

protected:
    void OnUpdate() override {
        const float dt = scene().time().DeltaTime();
        GetComponent<CharacterController>()->Move(
            (direction * speed + System<platform::Physics>().Gravity()) * dt);
    }
};

}  // namespace

class PhysicsController : public PhysicsTest {
protected:
    void SetUp() override {
        ground = &Ground(WallLayer);
        // A base wall along x, 1 thick and 2 high, in segments 2 long; its south face is z = 10.
        for (int i = -5; i < 5; ++i) {
            GameObject& segment =
                Make("wall", {static_cast<float>(2 * i + 1), 1.0f, 10.5f}, WallLayer);
            segment.AddComponent<BoxCollider>(Vec3(2.0f, 2.0f, 1.0f));
        }
        GameObject& figure = Make("figure", {0.0f, 0.0f, 8.0f}, PlayerLayer);
        controller = &figure.AddComponent<CharacterController>(0.4f, 1.8f, Vec3(0.0f, 0.9f, 0.0f));
        walker = &figure.AddComponent<Walker>();
    }
    Vec3 Position() const { return controller->transform().position(); }

    GameObject* ground = nullptr;
    CharacterController* controller = nullptr;
    Walker* walker = nullptr;
};

TEST_F(PhysicsController, StopsAtAWallAndSlidesAlongItAcrossTheSegments) {
    walker->direction = {0.0f, 0.0f, 1.0f};
    StepSeconds(1.5f);
    EXPECT_NEAR(Position().z, 10.0f - 0.4f, 1e-3f);
    EXPECT_NEAR(Position().y, 0.0f, 1e-3f);
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_TRUE(controller->collisionFlags() & platform::CollidedSides);
    EXPECT_NEAR(glm::length(controller->velocity()), 0.0f, 1e-2f);

    // Pushing diagonally into the wall keeps the part along it, seams and all.
    walker->direction = platform::Normalized({1.0f, 0.0f, 1.0f});
    StepSeconds(1.0f);
    EXPECT_NEAR(Position().x, 5.0f * std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(Position().z, 9.6f, 1e-3f);
    EXPECT_NEAR(controller->velocity().x, 5.0f * std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(controller->velocity().z, 0.0f, 1e-3f);

    // A zero move reads as standing still.
    walker->SetEnabled(false);
    controller->Move(Vec3(0.0f));
    EXPECT_EQ(controller->velocity(), Vec3(0.0f));
}

TEST_F(PhysicsController, LongMovesDoNotPassThroughAOneThickWall) {
    walker->SetEnabled(false);
    for (const Vec3& delta :
         {Vec3(0.0f, 0.0f, 2.0f), Vec3(0.0f, 0.0f, 3.0f), Vec3(0.3f, 0.0f, 25.0f)}) {
        controller->transform().SetPosition({0.0f, 0.0f, 8.0f});
        controller->Move(delta);
        EXPECT_NEAR(Position().z, 9.6f, 1e-3f) << delta.z;
    }
    // The velocity is the move actually made over the frame time.
    Step(1, 0.05f);
    controller->transform().SetPosition({0.0f, 0.0f, 8.0f});
    controller->Move({0.0f, 0.0f, 0.1f});
    EXPECT_TRUE(platform::NearlyEqual(controller->velocity(), {0.0f, 0.0f, 2.0f}));
    controller->Move({0.0f, 0.0f, 4.0f});
    EXPECT_NEAR(controller->velocity().z, (9.6f - 8.1f) / 0.05f, 0.05f);
}

TEST_F(PhysicsController, NoMoveOfAnyLengthPassesThroughAThinPanel) {
    walker->SetEnabled(false);
    // A panel 0.05 thick across the way, its near face at z = 5.
    GameObject& panel = Make("panel", {0.0f, 1.0f, 5.025f}, WallLayer);
    panel.AddComponent<BoxCollider>(Vec3(8.0f, 2.0f, 0.05f));
    const struct {
        float radius;
        float length;  // of the one move
    } cases[] = {{0.05f, 25.0f}, {0.05f, 60.0f}, {0.4f, 120.0f}, {0.4f, 1000.0f}};
    for (const auto& c : cases) {
        controller->SetRadius(c.radius);
        controller->transform().SetPosition({0.0f, 0.0f, 0.0f});
        controller->Move({0.0f, 0.0f, c.length});
        EXPECT_NEAR(Position().z, 5.0f - c.radius, 1e-3f) << c.radius << ", " << c.length;
    }
}

TEST_F(PhysicsController, TriggersPassedInOneMoveAreEnteredInTheOrderMetAndLeft) {
    walker->SetEnabled(false);
    // Made in the opposite order to the one the figure crosses them in.
    for (const auto& [name, z] : {std::pair{"third", 6.0f}, {"second", 4.0f}, {"first", 2.0f}}) {
        GameObject& zone = Make(name, {0.0f, 1.0f, z}, 0);
        zone.AddComponent<BoxCollider>(Vec3(4.0f, 2.0f, 0.1f)).SetTrigger(true);
        zone.AddComponent<TriggerLog>(journal, name);
    }
    controller->transform().SetPosition({0.0f, 0.0f, 0.0f});
    Tick();
    EXPECT_TRUE(Take().empty());
    controller->Move({0.0f, 0.0f, 9.0f});  // past all three, into the wall's face at 10
    Tick();
    EXPECT_EQ(Take(), (std::vector<std::string>{"first enter figure", "second enter figure",
                                                "third enter figure"}));
    Tick();
    EXPECT_EQ(Take(), (std::vector<std::string>{"third leave figure", "second leave figure",
                                                "first leave figure"}));
    // Back the other way, the order turns round too.
    controller->Move({0.0f, 0.0f, -9.0f});
    Tick();
    EXPECT_EQ(Take(), (std::vector<std::string>{"third enter figure", "second enter figure",
                                                "first enter figure"}));
}

TEST_F(PhysicsController, IgnoresWhatItDoesNotMeetAndSeesWallsWhereTheyStandNow) {
    walker->SetEnabled(false);
    GameObject& figure = controller->gameObject();
    // Its own child, a solid ball in front of it, is carried, not met.
    GameObject& held = Make("held", {0.0f, 0.9f, 8.6f}, PlayerLayer, &figure);
    held.AddComponent<SphereCollider>(0.3f);
    controller->Move({0.0f, 0.0f, 1.0f});
    EXPECT_NEAR(Position().z, 9.0f, 1e-3f);

    // A door swung into the way since the last step blocks the very next move.
    GameObject& door = Make("door", {0.0f, 1.0f, 20.0f}, WallLayer);
    door.AddComponent<BoxCollider>(Vec3(2.0f, 2.0f, 0.2f));
    Tick();
    door.transform().SetPosition({0.0f, 1.0f, 9.5f});
    controller->transform().SetPosition({0.0f, 0.0f, 8.0f});
    controller->Move({0.0f, 0.0f, 1.0f});
    EXPECT_NEAR(Position().z, 9.4f - 0.4f, 1e-3f);

    // Walls on a layer it does not meet are walked through.
    physics().SetLayerCollision(PlayerLayer, WallLayer, false);
    controller->Move({0.0f, 0.0f, 4.0f});
    EXPECT_NEAR(Position().z, 13.0f, 1e-3f);
}

TEST_F(PhysicsController, SwitchedOffItNeitherMovesNorStaysInTriggers) {
    GameObject& zone = Make("zone", {0.0f, 1.0f, 8.0f}, 0);
    zone.AddComponent<BoxCollider>(Vec3(3.0f)).SetTrigger(true);
    zone.AddComponent<TriggerLog>(journal, "zone");
    Tick();
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone enter figure"}));

    walker->SetEnabled(false);
    controller->SetEnabled(false);
    controller->Move({0.0f, 0.0f, 1.0f});
    EXPECT_NEAR(Position().z, 8.0f, 1e-6f);
    EXPECT_EQ(controller->velocity(), Vec3(0.0f));
    EXPECT_EQ(engine().log().Count(platform::LogLevel::Warning), 1u);
    Tick();
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone leave figure"}));

    // Put back while off, then switched on where it stands: a fresh contact.
    controller->transform().SetPosition({0.0f, 0.0f, 8.5f});
    controller->SetEnabled(true);
    Tick();
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone enter figure"}));
}

// Standing still, the figure is pressed down by gravity every frame and goes nowhere. It stays
// grounded and in its zone, and the next move sees at once what changed around it.
TEST_F(PhysicsController, StandingStillItStaysGroundedAndNoticesWhatChangesAroundIt) {
    GameObject& zone = Make("zone", {0.0f, 1.0f, 8.0f}, 0);
    zone.AddComponent<BoxCollider>(Vec3(3.0f)).SetTrigger(true);
    zone.AddComponent<TriggerLog>(journal, "zone");
    GameObject& crate = Make("crate", {2.0f, 0.5f, 8.0f}, WallLayer);
    crate.AddComponent<BoxCollider>(Vec3(1.0f));
    Tick(5);
    EXPECT_EQ(Take().front(), "zone enter figure");
    const Vec3 standing = Position();
    for (int i = 0; i < 20; ++i) {
        Tick();
        ASSERT_TRUE(controller->isGrounded()) << "frame " << i;
        ASSERT_EQ(Take(), (std::vector<std::string>{"zone stay figure"})) << "frame " << i;
    }
    EXPECT_EQ(Position(), standing);

    // A step aside is a new move, worked out afresh.
    walker->direction = Vec3(-1.0f, 0.0f, 0.0f);
    Tick();
    EXPECT_LT(Position().x, standing.x - 0.05f);
    walker->direction = Vec3(0.0f);
    Take();

    // The floor rises under it (the same collider, reshaped): it is lifted onto it.
    ground->transform().SetPosition({0.0f, -0.3f, 0.0f});
    Tick();
    EXPECT_NEAR(Position().y, 0.2f, 1e-3f);
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone stay figure"}));

    // A crate shoved against its side: it is pushed off it, and still stands.
    crate.transform().SetPosition({0.6f, 0.5f, 8.0f});
    Tick();
    EXPECT_NEAR(Position().x, -0.3f, 1e-3f);
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone stay figure"}));

    // The floor switched off: it falls.
    ground->GetComponent<BoxCollider>()->SetEnabled(false);
    Tick();
    EXPECT_FALSE(controller->isGrounded());
    EXPECT_LT(Position().y, 0.2f);
}

TEST_F(PhysicsController, ABodyComingDownOnItNeverPushesItIntoTheGround) {
    // A heavy body landing on the figure (a boss's leap): its sphere sinks onto the capsule from
    // above, deeper each frame, while the figure walks on. The ground holds the figure up.
    GameObject& body = Make("boss", {0.0f, 3.0f, 8.0f}, WallLayer);
    body.AddComponent<SphereCollider>(1.2f);
    walker->direction = {0.3f, 0.0f, 0.0f};
    for (const float height : {2.6f, 2.2f, 1.8f, 1.4f, 1.2f, 1.2f, 1.2f}) {
        body.transform().SetPosition({Position().x + 0.05f, height, 8.0f});
        Tick();
        EXPECT_GE(Position().y, -0.05f) << "the body's middle at " << height;
    }
}
