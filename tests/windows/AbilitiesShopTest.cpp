/*
 * Drives the ability shop in a loaded level, clicking its buy buttons by element name and checking
 * the stored level, the coins and gems, the labels and the effect on the player. The fixture opens
 * the window fully first, so a test starts with the buttons ready to take clicks. Purchases also
 * go straight to the abilities object, around the buttons, to show that the shop's own rules
 * refuse them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ShopScene.h"
#include "characters/Health.h"
#include "loot/Inventory.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/PlayerMovement.h"

class AbilitiesShop : public ShopScene {
protected:
    // The base set-up has to run first: it fills in the windows pointer that OpenFully uses.
    void SetUp() override {
        ShopScene::SetUp();
        OpenFully(WindowId::AbilityShop);
    }
    const platform::Text& Label(const std::string& name) {
        return *scene().Find(name)->GetComponent<platform::Text>();
    }
    bool Shown(const std::string& name) { return scene().Find(name)->activeInHierarchy(); }
};

TEST_F(AbilitiesShop, EachRowRunsToItsLastLevelAndNoFurther) {
    struct Case {
        const char* row;
        Abilities ability;
        int levels;  // as the level file's tables give them; health stops one early
        int total;   // coins for all of them
    };
    const Case cases[] = {
        {"Capacity", Abilities::Capacity, 5, 15 + 30 + 50 + 80 + 120},
        {"Speed", Abilities::Speed, 4, 20 + 40 + 70 + 110},
        {"Health", Abilities::Health, 5, 20 + 40 + 60 + 90 + 130},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const std::string buy = std::string("Ability ") + c.row + " Buy";
        // ChangeCoins adds a delta, so taking off the current balance leaves exactly the total
        // plus 1000. For Speed that is 240 + 1000 - 1000 = 240 more coins on top of the 1000 left
        // by Capacity.
        data->ChangeCoins(c.total + 1000 - data->Coins());
        for (int level = 1; level <= c.levels; ++level) {
            ASSERT_TRUE(Click(buy)) << level;
            EXPECT_EQ(abilities->Level(c.ability), level);
        }
        EXPECT_EQ(data->Coins(), 1000);
        EXPECT_TRUE(abilities->IsAtEnd(c.ability));
        EXPECT_FALSE(Shown(buy));
        EXPECT_EQ(Label(std::string("Ability ") + c.row + " Value").text(), "max");
        // Nothing reads past the tables: a direct buy and a late reward are both ignored.
        (c.ability == Abilities::Capacity ? abilities->BuyCapacity()
         : c.ability == Abilities::Speed  ? abilities->BuySpeed()
                                          : abilities->BuyHealth());
        (c.ability == Abilities::Capacity ? abilities->ShowAdsCapacity()
         : c.ability == Abilities::Speed  ? abilities->ShowAdsSpeed()
                                          : abilities->ShowAdsHealth());
        // The reward completes after the table has ended. The level, the coins and the gems all
        // stay put, so here not even the gems are given.
        abilities->RewardedComplete();
        EXPECT_EQ(abilities->Level(c.ability), c.levels);
        EXPECT_EQ(data->Coins(), 1000);
        EXPECT_EQ(data->Gems(), 0);
    }
}

TEST_F(AbilitiesShop, LevelsApplyTheirTableValues) {
    auto* stack = player->GetComponent<Scripts::Loot::Inventory>();
    auto* health = player->GetComponent<Scripts::Characters::Health>();
    const int baseCapacity = stack->BaseCapacity();
    const int baseHealth = health->Total;
    data->ChangeCoins(1000);
    ASSERT_TRUE(Click("Ability Capacity Buy"));
    ASSERT_TRUE(Click("Ability Capacity Buy"));
    // Capacity is the table's total for the level, not the sum of the levels.
    EXPECT_EQ(stack->MaxCount, baseCapacity + 10);
    // The label and the price describe the next level, not the owned one: with two levels bought,
    // the stack holds 10 more while the label offers the third level's 15 for 50 coins.
    EXPECT_EQ(Label("Ability Capacity Value").text(), "+15 pcs");
    EXPECT_EQ(Label("Ability Capacity Buy Price").text(), "50");
    // Health adds each level's points.
    ASSERT_TRUE(Click("Ability Health Buy"));
    ASSERT_TRUE(Click("Ability Health Buy"));
    EXPECT_EQ(health->Total, baseHealth + 40);
    EXPECT_EQ(Label("Ability Health Value").text(), "+30 HP");
    EXPECT_EQ(data->Coins(), 1000 - 15 - 30 - 20 - 40);
}

TEST_F(AbilitiesShop, AnUnaffordableLevelIsGreyedAndRefused) {
    data->ChangeCoins(14);
    const auto& price = Label("Ability Capacity Buy Price");
    const auto* button = scene().Find("Ability Capacity Buy")->GetComponent<platform::Button>();
    EXPECT_EQ(price.color(), (platform::Vec4{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(button->State(), platform::ButtonState::Disabled);
    EXPECT_FALSE(Click("Ability Capacity Buy"));
    // A direct call goes around the greyed button, so it is the purchase itself that refuses 14
    // coins against a price of 15.
    abilities->BuyCapacity();
    EXPECT_EQ(data->Coins(), 14);
    EXPECT_EQ(data->Capacity(), 0);
    // A coin earned while the window is open makes it affordable at once.
    data->ChangeCoins(1);
    EXPECT_EQ(price.color(), platform::Vec4{1.0f});
    EXPECT_TRUE(Click("Ability Capacity Buy"));
    EXPECT_EQ(data->Coins(), 0);
    EXPECT_EQ(data->Capacity(), 1);
}

TEST_F(AbilitiesShop, ARewardedSpeedLevelIsFreeAndBringsGems) {
    auto* movement = player->GetComponent<Scripts::Characters::PlayerMovement>();
    const float speed = movement->Speed();
    // ShowAdsSpeed comes first so that the completed reward goes to speed; RewardedComplete itself
    // takes no ability.
    abilities->ShowAdsSpeed();
    abilities->RewardedComplete();
    EXPECT_EQ(data->Speed(), 1);
    EXPECT_FLOAT_EQ(movement->Speed(), speed + 1.0f);
    EXPECT_EQ(data->Gems(), 10);
    EXPECT_EQ(data->Coins(), 0);
    EXPECT_EQ(Label("Ability Speed Value").text(), "Level 3");
}
