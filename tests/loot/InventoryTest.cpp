/*
 * Drives the figure's stack directly through its pick-up and removal calls and reads back count,
 * height, kind, capacity and the full sign. Count and height change within the call, while the
 * item's flight to its place needs stepped time, so position checks come after a wait of 0.7 s.
 * The height checks rest on 0.3 per item.
 */
#include <gtest/gtest.h>

#include "LootScene.h"
#include "loot/InventoryMaxMessageUI.h"

using namespace Scripts::Loot;

class InventoryTest : public testing_support::LootTest {
protected:
    platform::Vec3 Near() const {
        return figure.root->transform().position() + platform::Vec3{0.0f, 0.2f, 0.0f};
    }
};

TEST_F(InventoryTest, HoldsOneKindAtATimeAndAnEmptyStackTakesAnyKind) {
    // The kind binds the stack only while it holds something: the first Pickup below replaces this
    // Ammo with Money.
    Stack().CurrentItemType = LootType::Ammo;
    LootItem& first = Banknote(Near());
    EXPECT_TRUE(Stack().CanPickup(first)) << "an empty stack of kind Ammo takes a banknote";
    Stack().Pickup(first);
    EXPECT_EQ(Stack().CurrentItemType, LootType::Money);
    Carry(2);
    EXPECT_FALSE(Stack().CanPickup(Ammo(Near())));
    EXPECT_TRUE(Stack().CanPickup(Banknote(Near())));
    // Kind and space both fit, as the line before shows, so the refusal comes from the item being
    // picked already.
    EXPECT_FALSE(Stack().CanPickup(first)) << "already on a stack";
    // One note plus two are on the stack, so this fills it to exactly MaxCount.
    Carry(Stack().MaxCount - 3);
    EXPECT_FALSE(Stack().HasSpace());
    EXPECT_FALSE(Stack().CanPickup(Banknote(Near())));
}

TEST_F(InventoryTest, ItemsRestOneHeightAboveTheOneBelow) {
    Carry(3);
    LootItem& fourth = Banknote(Near());
    Stack().Pickup(fourth);
    // An item counts from Pickup on, even in flight: 4 * 0.3 = 1.2.
    EXPECT_FLOAT_EQ(Stack().CurrentHeight(), 1.2f);
    StepSeconds(0.7f);
    const platform::Transform& container = *Stack().Container;
    // Projecting onto the container's up axis leaves out any sideways offset. The fourth item
    // rests on three others, so 3 * 0.3 = 0.9.
    EXPECT_NEAR(glm::dot(fourth.transform().position() - container.position(), container.up()),
                0.9f, 1e-4f);
    Stack().Take();
    EXPECT_FLOAT_EQ(Stack().CurrentHeight(), 0.9f);
}

TEST_F(InventoryTest, TheFullSignShowsAboveTheTopItemAndHidesWithTheNextTakeOrClear) {
    InventoryMaxMessageUI& sign = *figure.fullSign;
    // Both rounds end with an empty stack, so the second can fill it from nothing again.
    for (const bool clear : {false, true}) {
        SCOPED_TRACE(clear ? "Clear" : "Take");
        Carry(Stack().MaxCount - 1);
        EXPECT_FALSE(sign.IsShown());
        Carry(1);
        EXPECT_TRUE(sign.IsShown());
        const platform::Transform& container = *Stack().Container;
        // The sign stands at the full stack height, which is the upper edge of the top item.
        EXPECT_NEAR(glm::length(sign.transform().position() -
                                (container.position() + container.up() * Stack().CurrentHeight())),
                    0.0f, 1e-4f);
        if (clear) {
            Stack().Clear();
        } else {
            while (Stack().HasItems()) {
                Stack().Take();
            }
        }
        EXPECT_FALSE(sign.IsShown());
    }
}

TEST_F(InventoryTest, UpgradesAreAbsoluteNotCumulative) {
    const int base = Stack().MaxCount;
    Stack().Upgrade(2);
    // The second call replaces the first: the result is base + 4, not base + 6. ChangeCapacity
    // below reaches the same stack and replaces the 4 by 5.
    Stack().Upgrade(4);
    EXPECT_EQ(Stack().MaxCount, base + 4);
    figure.data->ChangeCapacity(1, 5);
    EXPECT_EQ(Stack().MaxCount, base + 5);
}

TEST_F(InventoryTest, DropAllLeavesTheItemsWhereTheyAreAndRaisesTakenOnce) {
    Carry(5);
    StepSeconds(0.7f);
    // Positions and pointers are copied first because the stack no longer lists the items after
    // DropAll.
    std::vector<platform::Vec3> before;
    for (const auto& item : Stack().PortableObjects) {
        before.push_back(item->transform().position());
    }
    std::vector<LootItem*> items;
    for (const auto& item : Stack().PortableObjects) {
        items.push_back(item.get());
    }
    int taken = 0;
    auto subscription = Stack().Taken.Subscribe([&] { ++taken; });
    Stack().DropAll();
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(Stack().Count(), 0);
    EXPECT_FLOAT_EQ(Stack().CurrentHeight(), 0.0f);
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_FALSE(items[i]->IsPicked);
        EXPECT_EQ(items[i]->transform().parent(), nullptr);
        // No step has run since the drop, so physics has not moved the items yet and their world
        // positions must match despite the lost parent.
        EXPECT_NEAR(glm::length(items[i]->transform().position() - before[i]), 0.0f, 1e-4f);
        EXPECT_FALSE(items[i]->GetComponent<platform::Rigidbody>()->isKinematic());
    }
}

TEST_F(InventoryTest, TakingWhenTheTopItemIsGoneLeavesTheStackConsistent) {
    Carry(3);
    LootItem* middle = Stack().PortableObjects[1].get();
    // Destroys the top item without telling the stack, which is left with an entry for something
    // that no longer exists.
    scene().Destroy(Stack().PortableObjects.back()->gameObject());
    Step();
    int taken = 0;
    auto subscription = Stack().Taken.Subscribe([&] { ++taken; });
    // Take passes over the lost entry and returns the item below it. Both removals lower count and
    // height: 3 - 2 = 1 item, 0.3 high.
    EXPECT_EQ(&Stack().Take(), middle);
    EXPECT_EQ(taken, 2) << "one for the lost item, one for the item taken";
    EXPECT_EQ(Stack().Count(), 1);
    EXPECT_FLOAT_EQ(Stack().CurrentHeight(), 0.3f);
    scene().Destroy(Stack().PortableObjects.back()->gameObject());
    Step();
    // With nothing but a lost item left, TakeTop drops the entry and answers null, whereas Take
    // throws on an empty stack.
    EXPECT_EQ(Stack().TakeTop(), nullptr);
    EXPECT_EQ(Stack().Count(), 0);
    EXPECT_FLOAT_EQ(Stack().CurrentHeight(), 0.0f);
    EXPECT_THROW(Stack().Take(), std::logic_error);
}
