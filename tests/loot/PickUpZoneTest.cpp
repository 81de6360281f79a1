/*
 * Tests how the figure's zone collects loot and how the safe state governs it. Notes are placed
 * beside the figure and a few steps let physics report the contact, which leads to the pick-up.
 * GameState switches the zone's collider and clears carried ammunition within the SetIsSafe call,
 * so those effects are checked without stepping.
 */
#include <gtest/gtest.h>

#include "LootScene.h"
#include "loot/InventoryInteract.h"
#include "loot/RemoveAmmoInUnsafeZone.h"

using namespace Scripts::Loot;
using Scripts::Infrastructure::GameState;

class PickUpZoneTest : public testing_support::LootTest {
protected:
    LootItem& NoteBeside() {
        return Banknote(figure.root->transform().position() + platform::Vec3{1.0f, 0.15f, 0.0f});
    }
    void MoveBody(LootItem& item, const platform::Vec3& to) {
        // Moves the body and then steps, so that physics can notice the note leaving or entering
        // the zone.
        item.GetComponent<platform::Rigidbody>()->SetPosition(to);
        Step(3);
    }
};

TEST_F(PickUpZoneTest, TakesLootThatEntersItOutsideTheBaseOnly) {
    LootItem& outside = NoteBeside();
    Step(3);
    EXPECT_TRUE(outside.IsPicked);
    EXPECT_EQ(Stack().Count(), 1);

    GameState::State().SetIsSafe(true);
    EXPECT_FALSE(figure.pickUpZone->enabled());
    LootItem& inside = NoteBeside();
    Step(3);
    EXPECT_FALSE(inside.IsPicked);
    GameState::State().SetIsSafe(false);
    EXPECT_TRUE(figure.pickUpZone->enabled());
}

TEST_F(PickUpZoneTest, ANoteWaitingInTheZoneWhileTheStackIsFullNeedsToEnterAgain) {
    Carry(Stack().MaxCount);
    LootItem& note = NoteBeside();
    Step(3);
    EXPECT_FALSE(note.IsPicked);
    // Makes room while the note already lies in the zone, which gives no new contact.
    Stack().Take();
    Step(3);
    EXPECT_FALSE(note.IsPicked) << "only entering counts";
    const platform::Vec3 beside = note.transform().position();
    // Six units out and back again make one exit and one fresh entry.
    MoveBody(note, beside + platform::Vec3{6.0f, 0.0f, 0.0f});
    MoveBody(note, beside);
    EXPECT_TRUE(note.IsPicked);
    EXPECT_EQ(Stack().Count(), Stack().MaxCount);
}

TEST_F(PickUpZoneTest, EveryZoneChangeDestroysCarriedAmmunitionAndLeavesBanknotes) {
    for (const bool safe : {true, false}) {
        SCOPED_TRACE(safe ? "entering" : "leaving");
        // Puts the state on the opposite side before anything is carried, so that the later call
        // is a real change.
        GameState::State().SetIsSafe(!safe);
        std::vector<platform::Handle<LootItem>> ammo;
        for (int i = 0; i < 3; ++i) {
            ammo.emplace_back(&Ammo(figure.root->transform().position()));
            Stack().Pickup(*ammo.back());
        }
        int taken = 0;
        auto subscription = Stack().Taken.Subscribe([&] { ++taken; });
        GameState::State().SetIsSafe(safe);
        EXPECT_EQ(Stack().Count(), 0);
        // Three items go but Taken is raised once, because the stack is cleared as a whole.
        EXPECT_EQ(taken, 1);
        Step();
        for (const auto& item : ammo) {
            EXPECT_FALSE(item);
        }
        // Clearing keeps the kind, which the check after the loop relies on.
        EXPECT_EQ(Stack().CurrentItemType, LootType::Ammo);
    }
    // An empty stack of kind Ammo is cleared again; banknotes are left alone.
    int taken = 0;
    auto subscription = Stack().Taken.Subscribe([&] { ++taken; });
    GameState::State().SetIsSafe(true);
    EXPECT_EQ(taken, 1);
    // The pick-up turns the kind to Money, so neither of the two changes below clears the stack.
    Carry(2);
    GameState::State().SetIsSafe(false);
    GameState::State().SetIsSafe(true);
    EXPECT_EQ(Stack().Count(), 2);
}
