/*
 * Follows single loot items through the flight that Pickup starts: its easing curve, its landing
 * on a moving stack and its end when the item leaves the stack early. The flight advances as the
 * scene steps, and the item becomes a child of the container on landing, so the parent tells
 * whether it arrived. Further tests cover the value an item credits and the sparkle it plays.
 */
#include <gtest/gtest.h>

#include "LootScene.h"
#include "loot/AlwaysRotation.h"
#include "platform/effects/ParticleEffect.h"

using namespace Scripts::Loot;

class LootItemTest : public testing_support::LootTest {};

TEST(LootItem, InOutIsTheCubicEaseInOutAndIsNotClamped) {
    struct Case {
        float k;
        float expected;
    };
    // The values fit 4k^3 up to one half and 1 - 4(1 - k)^3 beyond it: 0.25 gives 4 * 0.015625 =
    // 0.0625, and 1.1 gives 1 + 4 * 0.001 = 1.004, slightly past the goal.
    for (const Case c : {Case{0.0f, 0.0f}, Case{0.25f, 0.0625f}, Case{0.5f, 0.5f},
                         Case{0.75f, 0.9375f}, Case{1.0f, 1.0f}, Case{1.1f, 1.004f}}) {
        EXPECT_NEAR(LootItem::InOut(c.k), c.expected, 1e-5f) << c.k;
    }
}

TEST_F(LootItemTest, APickedUpNoteFollowsTheMovingFigureAndLandsExactlyOnItsPlace) {
    Carry(2);
    LootItem& note =
        Banknote(figure.root->transform().position() + platform::Vec3{1.0f, 0.2f, 0.0f});
    Stack().Pickup(note);
    EXPECT_TRUE(note.IsPicked);
    // The figure walks during the flight, so a goal fixed at pick-up would miss the stack.
    Joystick(1.0f, 0.0f);
    StepSeconds(LootItem::FlightDuration - 0.05f);
    EXPECT_TRUE(note.IsFlying());
    EXPECT_NE(note.transform().parent(), Stack().Container.get());
    // Crosses the end of the flight, which was 0.05 s away.
    StepSeconds(0.1f);
    Joystick(0.0f, 0.0f);
    EXPECT_FALSE(note.IsFlying());
    const platform::Transform& container = *Stack().Container;
    EXPECT_EQ(note.transform().parent(), &container);
    // Two notes lie below, so the place is 2 * 0.3 = 0.6 up, measured from where the container is
    // now.
    const platform::Vec3 goal = container.position() + container.up() * 0.6f;
    EXPECT_NEAR(glm::length(note.transform().position() - goal), 0.0f, 1e-4f);
}

TEST_F(LootItemTest, DroppingOrTakingAnItemInFlightStopsTheFlightWhereItIs) {
    for (const bool drop : {true, false}) {
        SCOPED_TRACE(drop ? "DropAll" : "Take");
        LootItem& note =
            Banknote(figure.root->transform().position() + platform::Vec3{1.5f, 0.2f, 0.0f});
        Stack().Pickup(note);
        StepSeconds(0.2f);
        if (drop) {
            Stack().DropAll();
        } else {
            EXPECT_EQ(&Stack().Take(), &note);
        }
        EXPECT_FALSE(note.IsFlying());
        // Long enough for a flight that was not stopped to land and attach the note to the
        // container.
        StepSeconds(1.0f);
        EXPECT_NE(note.transform().parent(), Stack().Container.get())
            << "it never rides the figure off the stack";
        EXPECT_EQ(Stack().Count(), 0);
        // Removed so that the next round starts without a stray note near the figure.
        scene().Destroy(note.gameObject());
        Step();
    }
}

TEST_F(LootItemTest, AddValueToCreditsEveryKindAlikeAndDestroysTheItem) {
    LootItem& ammo = Ammo({4.0f, 0.2f, 4.0f});
    ammo.Value = 3;
    // A handle turns false once its object is gone, so it can be tested after the destruction,
    // unlike the reference.
    platform::Handle<LootItem> handle = &ammo;
    ammo.AddValueTo(*figure.data);
    EXPECT_EQ(figure.data->Coins(), 3);
    Step();
    EXPECT_FALSE(handle);
}

TEST_F(LootItemTest, APickedNotePlaysItsSparkleAndTheSparkleKeepsItsWorldRotation) {
    LootItem& note =
        Banknote(figure.root->transform().position() + platform::Vec3{1.0f, 0.2f, 0.0f});
    auto* sparkle = note.gameObject().GetComponentInChildren<platform::ParticleEffect>();
    ASSERT_NE(sparkle, nullptr);
    EXPECT_FALSE(sparkle->IsEmitting());
    Stack().Pickup(note);
    EXPECT_TRUE(sparkle->IsEmitting());
    // The note joins the container on landing, and the sparkle would turn with the figure if it
    // did not hold its own rotation.
    figure.root->transform().SetRotation(platform::Euler(0.0f, 90.0f, 0.0f));
    StepSeconds(0.8f);
    const platform::Quat expected = platform::Euler(-90.0f, 0.0f, 0.0f);
    // A quaternion and its negative describe the same rotation, hence the absolute value; 1 means
    // equal.
    EXPECT_NEAR(std::abs(glm::dot(sparkle->transform().rotation(), expected)), 1.0f, 1e-4f);
}
