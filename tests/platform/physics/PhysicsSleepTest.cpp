/*
 * Checks when a rigid body may fall asleep and what must wake it again. The tests share a way to
 * get a sleeping box: lay the ground, drop a box on it and run steps until it sleeps. They then
 * disturb the box, its support or its surroundings and look at the sleeping flag and position
 * after further steps. The ground has to exist before the box is dropped, or nothing would bring
 * it to rest. Trigger reports are covered too, since a sleeper must still take part in them.
 */
#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using platform::BoxCollider;
using platform::GameObject;
using platform::Rigidbody;

class PhysicsSleep : public PhysicsTest {
protected:
    // A unit box dropped from just above the floor, left until it has fallen asleep.
    Rigidbody& SleepingBox(const std::string& name, const Vec3& at = {0.0f, 0.6f, 0.0f}) {
        GameObject& box = Make(name, at);
        box.AddComponent<BoxCollider>(Vec3(1.0f));
        auto& body = box.AddComponent<Rigidbody>();
        // Stops at the first step that finds the body asleep; the limit of 200 keeps a body that
        // never settles from hanging the test.
        for (int i = 0; i < 200 && !body.isSleeping(); ++i) {
            Tick();
        }
        // GoogleTest's ASSERT macros return without a value and so cannot be used in a function
        // that returns a reference. After a failure here the test goes on with a body that is
        // awake.
        EXPECT_TRUE(body.isSleeping()) << name << " never fell asleep";
        return body;
    }
};

TEST_F(PhysicsSleep, ASettledBodyFallsAsleepAndStaysExactlyInPlace) {
    Ground();
    Rigidbody& body = SleepingBox("box", {0.0f, 2.0f, 0.0f});
    EXPECT_NEAR(body.transform().position().y, 0.5f, 1e-3f);
    EXPECT_TRUE(body.isGrounded());
    EXPECT_EQ(body.velocity(), Vec3(0.0f));
    EXPECT_EQ(physics().SleepingBodyCount(), 1);
    const Vec3 rest = body.transform().position();
    // Equal positions alone would not show that the transform was moved and put back, so its
    // change counter is compared as well.
    const std::uint32_t placement = body.transform().changeCount();
    Tick(500);
    EXPECT_TRUE(body.isSleeping());
    EXPECT_EQ(body.transform().position(), rest);
    EXPECT_EQ(body.transform().changeCount(), placement);
    EXPECT_TRUE(body.isGrounded());
}

TEST_F(PhysicsSleep, AFallingOrFloatingBodyStaysAwake) {
    GameObject& falling = Make("falling", {0.0f, 1000.0f, 0.0f});
    falling.AddComponent<BoxCollider>(Vec3(1.0f));
    auto& fall = falling.AddComponent<Rigidbody>();
    // No ground is laid in this test, and the bodies are 50 units apart, so neither has anything
    // to rest on.
    GameObject& floating = Make("floating", {50.0f, 5.0f, 0.0f});
    floating.AddComponent<BoxCollider>(Vec3(1.0f));
    auto& still = floating.AddComponent<Rigidbody>();
    still.SetUseGravity(false);  // still, but resting on nothing
    Tick(100);
    EXPECT_FALSE(fall.isSleeping());
    EXPECT_FALSE(still.isSleeping());
}

// Each cause, applied to a box asleep on the floor, must have it awake at the step after it takes
// effect (a destruction takes effect at the end of the frame).
TEST_F(PhysicsSleep, EveryChangeThatCouldDisturbTheRestWakesTheBody) {
    struct Case {
        const char* name;
        std::function<void(Rigidbody& body, GameObject& ground)> cause;
        bool moves = true;  // a kinematic body wakes but stays where it is
    };
    const std::vector<Case> cases = {
        {"velocity set",
         [](Rigidbody& b, GameObject&) {
             b.SetVelocity({1.0f, 0.0f, 0.0f});
         }},
        {"impulse",
         [](Rigidbody& b, GameObject&) {
             b.AddForce({0.0f, 3.0f, 0.0f}, platform::ForceMode::Impulse);
         }},
        {"moved",
         [](Rigidbody& b, GameObject&) {
             b.MovePosition({2.0f, 0.5f, 0.0f});
         }},
        {"placed from outside",
         [](Rigidbody& b, GameObject&) {
             b.transform().SetPosition({0.0f, 3.0f, 0.0f});
         }},
        {"switched kinematic", [](Rigidbody& b, GameObject&) { b.SetKinematic(true); }, false},
        {"own collider off",
         [](Rigidbody& b, GameObject&) { b.GetComponent<BoxCollider>()->SetEnabled(false); }},
        {"own collider resized",
         [](Rigidbody& b, GameObject&) { b.GetComponent<BoxCollider>()->SetSize(Vec3(0.5f)); }},
        {"floor off",
         [](Rigidbody&, GameObject& g) { g.GetComponent<BoxCollider>()->SetEnabled(false); }},
        {"floor moved down",
         [](Rigidbody&, GameObject& g) {
             g.transform().SetPosition({0.0f, -2.0f, 0.0f});
         }},
        {"floor thinned",
         [](Rigidbody&, GameObject& g) {
             // The thinner floor has a lower top face, so the box loses its support and has to
             // fall to the new one.
             g.GetComponent<BoxCollider>()->SetSize({200.0f, 0.2f, 200.0f});
         }},
        {"floor destroyed", [this](Rigidbody&, GameObject& g) { scene().Destroy(g); }},
        {"floor's layer no longer met",
         [this](Rigidbody&, GameObject& g) {
             // Both lines are needed: the first puts the floor on layer 3, the second stops that
             // layer from meeting the box's layer 0.
             g.SetLayer(3);
             physics().SetLayerCollision(0, 3, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& ground = Ground();
        // The ground may be gone by the time of the cleanup, where a plain reference would dangle;
        // the handle then yields null.
        const platform::Handle<GameObject> groundHandle(&ground);
        Rigidbody& body = SleepingBox(c.name);
        const Vec3 rest = body.transform().position();
        c.cause(body, ground);
        // Two frames are needed for the destroyed floor: it goes at the end of the first, and the
        // step of the second is the first one without it.
        Tick(2);
        EXPECT_FALSE(body.isSleeping());
        // Exact comparison is enough, because a sleeping body keeps its position to the bit; a
        // difference means that it moved.
        EXPECT_EQ(body.transform().position() != rest, c.moves);
        scene().Destroy(body.gameObject());
        if (GameObject* left = groundHandle.get()) {  // one case destroys it
            scene().Destroy(*left);
        }
        // The cases share one scene and one layer matrix, so the pair is restored after each of
        // them, and the tick lets the destructions take effect before the next ground is laid.
        physics().SetLayerCollision(0, 3, true);
        Tick();
    }
}

TEST_F(PhysicsSleep, ABodyDroppedOnASleeperWakesIt) {
    Ground();
    Rigidbody& lower = SleepingBox("lower");
    GameObject& upper = Make("upper", {0.0f, 3.0f, 0.0f});
    upper.AddComponent<BoxCollider>(Vec3(1.0f));
    upper.AddComponent<Rigidbody>();
    bool woke = false;
    for (int i = 0; i < 100; ++i) {
        Tick();
        // Remembers a waking at any step, since the lower box may be asleep again when the loop
        // ends.
        woke = woke || !lower.isSleeping();
    }
    EXPECT_TRUE(woke);
    EXPECT_NEAR(upper.transform().position().y, 1.5f, 0.05f);
}

TEST_F(PhysicsSleep, WhenTheLowerOfTwoStackedBoxesGoesTheUpperFalls) {
    Ground();
    Rigidbody& lower = SleepingBox("lower");
    Rigidbody& upper = SleepingBox("upper", {0.0f, 1.6f, 0.0f});
    // The landing of the upper box may have woken the lower one, so both get time to settle before
    // the check.
    Tick(100);
    ASSERT_TRUE(lower.isSleeping());
    ASSERT_TRUE(upper.isSleeping());
    EXPECT_NEAR(upper.transform().position().y, 1.5f, 0.01f);
    scene().Destroy(lower.gameObject());
    // The support vanishes at the end of the first frame; the upper box then drops one unit, from
    // 1.5 to 0.5.
    Tick(100);
    EXPECT_NEAR(upper.transform().position().y, 0.5f, 0.01f);
}

TEST_F(PhysicsSleep, ASleeperInsideAMovingTriggerStillEntersStaysAndLeaves) {
    Ground();
    Rigidbody& body = SleepingBox("box");
    body.gameObject().AddComponent<TriggerLog>(journal, "box");
    // The zone has neither a body nor a log, so the sleeping box is the side that makes the
    // contact possible, and the box's lines are the ones to expect.
    GameObject& zone = Make("zone", {10.0f, 0.5f, 0.0f});
    zone.AddComponent<platform::SphereCollider>(1.0f).SetTrigger(true);
    Tick();
    EXPECT_TRUE(Take().empty());
    zone.transform().SetPosition({0.5f, 0.5f, 0.0f});
    Tick();
    EXPECT_EQ(Take(), std::vector<std::string>{"box enter zone"});
    Tick();
    EXPECT_EQ(Take(), std::vector<std::string>{"box stay zone"});
    zone.transform().SetPosition({-10.0f, 0.5f, 0.0f});
    Tick();
    EXPECT_EQ(Take(), std::vector<std::string>{"box leave zone"});
    // Being entered and left by a trigger must not count as a disturbance.
    EXPECT_TRUE(body.isSleeping());
}

}  // namespace
}  // namespace physics_test
