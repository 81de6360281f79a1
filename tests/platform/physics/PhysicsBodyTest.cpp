/*
 * Checks how bodies behave in the physics system: falling and landing, forces, kinematic moves,
 * layers, child colliders, stacking, repeatability, rejected settings and a body far outside the
 * level. Typically a test places objects with Make, Ground and Note, advances with Tick, and
 * compares positions with values that follow from collider sizes and the 0.02 s step. Objects stay
 * in the fixture's scene until destroyed, so the loops that start several bodies from one spot
 * remove each before the next. The determinism test builds its own engine for each run, and the
 * long fall steps the physics directly, without frames.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/core/Math.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BroadPhase.h"

using physics_test::PhysicsTest;
using platform::BoxCollider;
using platform::ForceMode;
using platform::GameObject;
using platform::Rigidbody;
using platform::SphereCollider;
using platform::Vec3;

class PhysicsBodies : public PhysicsTest {
protected:
    // A flat banknote-sized box body.
    Rigidbody& Note(const Vec3& at, const Vec3& velocity, int layer = 0) {
        GameObject& note = Make("note", at, layer);
        // The turn about y sets the edges at an angle to the world axes, so a test that measures
        // the gap to a wall has to reset the rotation first.
        note.transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
        // Half the height of 0.05 gives the 0.025 at which the centre of a flat-lying note rests
        // above the floor.
        note.AddComponent<BoxCollider>(Vec3(0.3f, 0.05f, 0.15f));
        Rigidbody& body = note.AddComponent<Rigidbody>();
        body.SetVelocity(velocity);
        return body;
    }
};

TEST_F(PhysicsBodies, ADroppedBodyFallsAndComesToRestOnTheGround) {
    Ground();
    Rigidbody& body = Note({0.0f, 3.0f, 0.0f}, {1.0f, 2.0f, -0.5f});
    EXPECT_EQ(physics().Gravity(), Vec3(0.0f, -9.81f, 0.0f));

    // Ten steps are 0.2 s: gravity takes 9.81 × 0.2 = 1.96 off the upward 2.0, so the body still
    // climbs at about 0.04.
    Tick(10);
    EXPECT_GT(body.position().y, 3.0f);  // still rising
    EXPECT_FALSE(body.isGrounded());
    Tick(150);
    const Vec3 rest = body.position();
    EXPECT_NEAR(rest.y, 0.025f, 1e-3f);
    EXPECT_TRUE(body.isGrounded());
    EXPECT_LT(glm::length(body.velocity()), 1e-3f);
    // Friction stopped the sideways drift: it went somewhere, and stays there.
    EXPECT_GT(rest.x, 0.5f);
    // Two more seconds catch a creep that the velocity limit lets through: just under 1e-3 units/s
    // would add up to nearly 2e-3, twenty times the distance allowed here.
    Tick(100);
    EXPECT_LT(glm::length(body.position() - rest), 1e-4f);
}

// At 60 units/s one step covers 1.2, more than the wall's thickness of 1. At 2 units/s the gap of
// 2.35 takes 1.175 s, just inside the 1.2 s of the 60 steps, so a slower speed or a longer gap
// needs more ticks.
TEST_F(PhysicsBodies, AWallStopsABodyAtAnySpeedItMeets) {
    Ground();
    GameObject& wall = Make("wall", {3.0f, 1.0f, 0.0f});
    wall.AddComponent<BoxCollider>(Vec3(1.0f, 2.0f, 2.0f));  // faces at x = 2.5 and 3.5
    for (float speed : {2.0f, 30.0f, 60.0f}) {
        SCOPED_TRACE(speed);
        // Flying, so that only the wall slows it.
        Rigidbody& body = Note({0.0f, 1.0f, 0.0f}, {speed, 0.0f, 0.3f});
        // Unturned, the note reaches exactly 0.15 ahead of its centre. With the 30 degree turn
        // from Note it would reach about 0.167, and the expected stopping place would be wrong.
        body.transform().SetRotation(platform::QuatIdentity);
        body.SetUseGravity(false);
        Tick(60);
        EXPECT_NEAR(body.position().x, 2.5f - 0.15f, 1e-3f);
        EXPECT_NEAR(body.velocity().x, 0.0f, 1e-4f);
        scene().Destroy(body.gameObject());
        // Destruction takes effect with the frame, so this one clears the old body away before the
        // next starts from the same place.
        Tick();
    }
}

TEST_F(PhysicsBodies, ForceModesChangeVelocityByMassAsDocumented) {
    // Impulse and VelocityChange act at once, and Impulse is divided by the mass: 2 / 2 = 1. Force
    // and Acceleration wait for the step and scale with its length: 100 / 2 × 0.02 = 1 for Force,
    // and 100 × 0.02 = 2 for Acceleration, which ignores the mass.
    struct Case {
        ForceMode mode;
        Vec3 applied;
        Vec3 rightAway;  // velocity before any step
        Vec3 afterStep;
    };
    // mass 2, one step of 0.02 s, no gravity
    const Case cases[] = {
        {ForceMode::Impulse, {2.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {ForceMode::VelocityChange, {2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}},
        {ForceMode::Force, {100.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {ForceMode::Acceleration, {100.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        GameObject& object = Make("body", {0.0f, 0.0f, 0.0f});
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.SetMass(2.0f);
        body.SetUseGravity(false);
        body.AddForce(c.applied, c.mode);
        EXPECT_TRUE(platform::NearlyEqual(body.velocity(), c.rightAway));
        Tick();
        EXPECT_TRUE(platform::NearlyEqual(body.velocity(), c.afterStep));
        // The step changes the velocity first and then moves the body with the new one. Under
        // Force the body is therefore at 1 × 0.02 = 0.02 after one step, not at the 0.01 that the
        // average velocity would give.
        EXPECT_NEAR(body.position().x, c.afterStep.x * 0.02f, 1e-6f);
        // Continuous forces last one step only.
        Tick();
        EXPECT_TRUE(platform::NearlyEqual(body.velocity(), c.afterStep));
        scene().Destroy(object);
    }
}

TEST_F(PhysicsBodies, KinematicBodiesMoveOnlyWhereTheyAreMovedAndPassThroughSolids) {
    Ground();
    GameObject& object = Make("lift", {0.0f, 0.0f, 0.0f});  // half inside the ground
    object.AddComponent<SphereCollider>(0.5f);
    Rigidbody& body = object.AddComponent<Rigidbody>();
    body.SetKinematic(true);
    // While kinematic, the body takes no velocity from the impulse, and the floor it overlaps does
    // not push it out, so the checks can ask for exact zeros.
    body.AddForce({0.0f, 100.0f, 0.0f}, ForceMode::Impulse);
    Tick(5);
    EXPECT_EQ(object.transform().position(), Vec3(0.0f));
    EXPECT_EQ(body.velocity(), Vec3(0.0f));

    body.MovePosition({1.0f, 2.0f, 3.0f});
    body.MoveRotation(platform::Euler(0.0f, 90.0f, 0.0f));
    EXPECT_EQ(body.position(), Vec3(1.0f, 2.0f, 3.0f));  // the pending move reads back
    // The transform follows only in the step; until then it shows the old place while the body
    // already reports the target.
    EXPECT_EQ(object.transform().position(), Vec3(0.0f));
    Tick();
    EXPECT_EQ(object.transform().position(), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(platform::NearlyEqual(object.transform().rotation(), platform::Euler(0, 90, 0)));

    // Handed back to physics, it falls and lands.
    body.SetKinematic(false);
    Tick(100);
    EXPECT_NEAR(body.position().y, 0.5f, 1e-3f);
}

TEST_F(PhysicsBodies, LayerMatrixLetsABodyFallThroughGroundItDoesNotMeet) {
    Ground(2);
    Rigidbody& meets = Note({0.0f, 1.0f, 0.0f}, Vec3(0.0f), 1);
    Rigidbody& passes = Note({2.0f, 1.0f, 0.0f}, Vec3(0.0f), 3);
    physics().SetLayerCollision(3, 2, false);
    Tick(60);
    EXPECT_NEAR(meets.position().y, 0.025f, 1e-3f);
    // Free fall for 1.2 s covers about 7 units, which puts the body near y = -6, far below the
    // floor's underside at -1.
    EXPECT_LT(passes.position().y, -5.0f);
}

TEST_F(PhysicsBodies, ChildCollidersWithoutTheirOwnBodyMoveWithTheBody) {
    Ground();
    GameObject& root = Make("crate", {0.0f, 2.0f, 0.0f});
    Rigidbody& body = root.AddComponent<Rigidbody>();
    GameObject& foot = Make("foot", {0.0f, 1.0f, 0.0f}, 0, &root);  // 1 below the root
    foot.AddComponent<SphereCollider>(0.25f);
    // A child with a body of its own is not part of the crate.
    GameObject& balloon = Make("balloon", {0.0f, 4.0f, 0.0f}, 0, &root);
    balloon.AddComponent<SphereCollider>(0.25f);
    balloon.AddComponent<Rigidbody>().SetUseGravity(false);
    Tick(100);
    // The foot lands with its centre one radius, 0.25, above the floor. The root has no collider
    // of its own and keeps its distance of 1 above the foot.
    EXPECT_NEAR(foot.transform().position().y, 0.25f, 1e-3f);
    EXPECT_NEAR(body.position().y, 1.25f, 1e-3f);
}

TEST_F(PhysicsBodies, BodiesPushEachOtherApartAndPileUp) {
    Ground();
    Rigidbody& lower = Note({0.0f, 0.5f, 0.0f}, Vec3(0.0f));
    Rigidbody& upper = Note({0.02f, 0.9f, 0.0f}, Vec3(0.0f));
    Tick(120);
    EXPECT_NEAR(lower.position().y, 0.025f, 2e-3f);
    // Lying flat on the lower note, the upper one has its centre at 0.05 + 0.025 = 0.075, midway
    // between the two bounds.
    EXPECT_GT(upper.position().y, 0.05f);  // on top of the lower one, not inside it
    EXPECT_LT(upper.position().y, 0.1f);
}

TEST(PhysicsDeterminism, TheSameSceneGivesTheSameResults) {
    const auto run = [] {
        platform::Engine engine;
        platform::Scene& scene = engine.scene();
        GameObject& ground = scene.CreateObject("ground");
        ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<BoxCollider>(Vec3(40.0f, 1.0f, 40.0f));
        std::vector<Rigidbody*> bodies;
        // The starting places and angles come from the index alone, so both runs begin alike. The
        // notes start close together in a column from y = 0.5 to 8.3 and so collide on the way
        // down.
        for (int i = 0; i < 40; ++i) {
            GameObject& note = scene.CreateObject("note");
            note.transform().SetPosition(
                {std::sin(i * 1.7f) * 0.6f, 0.5f + 0.2f * i, std::cos(i * 0.9f) * 0.6f});
            note.transform().SetEulerAngles({i * 7.0f, i * 13.0f, 0.0f});
            note.AddComponent<BoxCollider>(Vec3(0.3f, 0.05f, 0.15f));
            bodies.push_back(&note.AddComponent<Rigidbody>());
        }
        for (int frame = 0; frame < 200; ++frame) {
            engine.Frame(1.0f / 60.0f);
        }
        std::vector<Vec3> positions;
        for (Rigidbody* body : bodies) {
            positions.push_back(body->position());
        }
        return positions;
    };
    // The comparison is exact, without a tolerance: a difference in the last bit of one coordinate
    // fails the test.
    EXPECT_EQ(run(), run());
}

TEST_F(PhysicsBodies, BadSettingsAreReportedByNameAndIgnored) {
    ExpectErrors();
    GameObject& object = Make("crate", Vec3(0.0f));
    Rigidbody& body = object.AddComponent<Rigidbody>();
    auto& sphere = object.AddComponent<SphereCollider>(0.5f);
    auto& box = object.AddComponent<BoxCollider>(Vec3(1.0f));
    auto& capsule = object.AddComponent<platform::CapsuleCollider>(0.5f, 2.0f);
    auto& controller = Make("figure", Vec3(5.0f)).AddComponent<platform::CharacterController>();
    // NaN makes every ordered comparison false, so a plain range check such as v < 0 does not
    // catch it.
    const float nan = std::nanf("");
    struct Case {
        std::function<void()> act;
        std::string message;
    };
    const Case cases[] = {
        {[&] { body.SetMass(0.0f); }, "Rigidbody on 'crate': mass must be > 0, got 0.000000"},
        {[&] { body.SetDrag(-1.0f); }, "Rigidbody on 'crate': drag must be >= 0, got -1.000000"},
        {[&] {
             body.SetVelocity({nan, 0.0f, 0.0f});
         },
         "Rigidbody on 'crate': velocity must be finite; ignored"},
        {[&] { sphere.SetRadius(-1.0f); },
         "SphereCollider on 'crate': radius must be a finite value >= 0, got -1.000000"},
        {[&] {
             box.SetSize({1.0f, -2.0f, 1.0f});
         },
         "BoxCollider on 'crate': size must be a finite value >= 0, got -2.000000"},
        {[&] { capsule.SetDirection(3); },
         "CapsuleCollider on 'crate': direction must be 0 (x), 1 (y) or 2 (z), got 3"},
        {[&] {
             controller.Move({nan, 0.0f, 0.0f});
         },
         "CharacterController on 'figure': Move needs a finite displacement; not moved"},
        {[&] {
             physics().SetGravity({0.0f, nan, 0.0f});
         },
         "Physics.SetGravity: gravity must be finite; ignored"},
        {[&] { physics().Step(-0.02f); },
         "Physics.Step: the step must be a finite time > 0, got -0.020000"},
    };
    for (const Case& c : cases) {
        // Emptying the log before each case lets the size check prove that one bad call writes
        // exactly one line.
        engine().log().Clear();
        c.act();
        ASSERT_EQ(engine().log().Lines().size(), 1u) << c.message;
        EXPECT_EQ(engine().log().Lines()[0].text, c.message);
    }
    // The refused calls must leave the earlier values in place: mass 1, drag 0 and the capsule's
    // direction 1 are the defaults, the sizes those given at creation.
    EXPECT_EQ(body.mass(), 1.0f);
    EXPECT_EQ(body.drag(), 0.0f);
    EXPECT_EQ(body.velocity(), Vec3(0.0f));
    EXPECT_EQ(sphere.radius(), 0.5f);
    EXPECT_EQ(box.size(), Vec3(1.0f));
    EXPECT_EQ(capsule.direction(), 1);
    EXPECT_EQ(controller.transform().position(), Vec3(5.0f));
    EXPECT_EQ(physics().Gravity(), Vec3(0.0f, -9.81f, 0.0f));
}

// A body thrown off the edge falls for a minute. The grid stays bounded; the body, beyond it, is
// still found, and the level's own volumes still work.
TEST_F(PhysicsBodies, ABodyFallingAwayForLongLeavesTheBroadPhaseBounded) {
    Ground();
    GameObject& zone = Make("zone", {5.0f, 0.5f, 5.0f});
    zone.AddComponent<BoxCollider>(Vec3(2.0f)).SetTrigger(true);
    GameObject& stone = Make("stone", {0.0f, 20.0f, 0.0f});
    stone.AddComponent<SphereCollider>(0.2f);
    stone.AddComponent<Rigidbody>().SetVelocity({150.0f, 0.0f, 150.0f});
    // 3000 steps of 0.02 s make the minute: x reaches about 150 × 60 = 9000, and y falls by about
    // 9.81 × 3600 / 2 = 17,700. The stone passes the floor's edge at x = 100 in under a second,
    // while still high above it.
    for (int i = 0; i < 3000; ++i) {
        physics().Step(platform::Time::FixedDeltaTime);
        ASSERT_LE(physics().BroadPhaseCellCount(),
                  static_cast<std::size_t>(2 * platform::BroadPhase::MaxGridCells))
            << "step " << i;
    }
    const Vec3 out = stone.transform().position();
    ASSERT_GT(out.x, 8000.0f);
    ASSERT_LT(out.y, -10000.0f);
    EXPECT_GE(physics().BroadPhaseOverflowCount(), 1u);
    std::array<platform::Collider*, 2> found{};
    // Room for two results lets a wrong second hit show up in the count.
    ASSERT_EQ(physics().OverlapSphere(out, 0.5f, found.data(), 2), 1);
    EXPECT_EQ(found[0]->gameObject().name(), "stone");

    GameObject& probe = Make("probe", {5.0f, 0.5f, 5.0f});
    probe.AddComponent<SphereCollider>(0.2f);
    probe.AddComponent<Rigidbody>().SetKinematic(true);
    physics().Step(platform::Time::FixedDeltaTime);
    // The probe floats 0.3 clear of the floor. The zone itself reaches down into the floor, yet
    // that overlap is not counted as a contact.
    EXPECT_EQ(physics().TriggerContactCount(), 1);
}
