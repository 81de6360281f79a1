/*
 * Exercises the gun shop through its three panels: buying, carrying, upgrading, rewards and the
 * look of labels and buttons. A gun goes from Locked to Sellable to Selected or Opened, and buying
 * one puts the gun after it on sale, so several tests compare the states of all three at once.
 * Some purchases go through clicks and others straight to the manager or a panel, which separates
 * what a button blocks from what the shop's rules refuse. A second fixture loads the same level
 * with the shotgun renamed, to show that the unlocking goes by position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopScene.h"
#include "level/BuiltinScene.h"
#include "level/LevelLoader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "weapons/GunIndex.h"
#include "weapons/ShootSystem.h"
#include "weapons/Shotgun.h"

class GunShop : public ShopScene {
protected:
    void SetUp() override {
        ShopScene::SetUp();
        OpenFully(WindowId::GunShop);
    }
    std::vector<GunState> States() { return {Gun(0).State(), Gun(1).State(), Gun(2).State()}; }
    const platform::Text& Label(const std::string& name) {
        return *scene().Find(name)->GetComponent<platform::Text>();
    }
    bool Shown(const std::string& name) { return scene().Find(name)->activeInHierarchy(); }
    int Logged(const std::string& text) {
        int n = 0;
        for (const auto& line : engine().log().Lines()) {
            n += line.text == text ? 1 : 0;
        }
        return n;
    }
};

// The states in panel order, pistol, shotgun, SMG: one carried, one on sale and one waiting for
// the gun before it.
const std::vector<GunState> AtStart = {GunState::Selected, GunState::Sellable, GunState::Locked};

TEST_F(GunShop, BuyingTheShotgunCarriesItAndPutsTheSmgOnSale) {
    EXPECT_EQ(States(), AtStart);
    EXPECT_FALSE(Shown("Gun SMG Rifle Buy")) << "not offered before the shotgun";
    data->ChangeCoins(80);  // exactly the price
    ASSERT_TRUE(Click("Gun Shotgun Buy"));
    EXPECT_EQ(States(),
              (std::vector<GunState>{GunState::Opened, GunState::Selected, GunState::Sellable}));
    EXPECT_EQ(data->Coins(), 0);
    EXPECT_EQ(data->CurrentWeapon(), 1);
    EXPECT_EQ(guns->IndexCurrentGun(), 1);
    auto* shoot = player->GetComponent<Scripts::Weapons::ShootSystem>();
    // Checks the type of the weapon in hand, since a right index alone would not show that the
    // player's gun was really swapped.
    EXPECT_NE(dynamic_cast<Scripts::Weapons::Shotgun*>(shoot->ActiveWeapon()), nullptr);
    // The four looks: carried, owned, on sale.
    EXPECT_TRUE(Shown("Gun Shotgun Selected"));
    EXPECT_TRUE(Shown("Gun Shotgun Frame"));
    EXPECT_FALSE(Shown("Gun Shotgun Buy"));
    EXPECT_TRUE(Shown("Gun Shotgun Upgrade"));
    EXPECT_TRUE(Shown("Gun Pistol Equip"));
    EXPECT_FALSE(Shown("Gun Pistol Frame"));
    EXPECT_TRUE(Shown("Gun SMG Rifle Buy"));
    EXPECT_FALSE(Shown("Gun SMG Rifle Locked"));
    EXPECT_EQ(Label("Gun SMG Rifle Buy Price").text(), "150");

    // Back to the pistol by tapping its panel; tapping the carried gun does nothing.
    ASSERT_TRUE(Click("Gun Pistol"));
    EXPECT_EQ(States(),
              (std::vector<GunState>{GunState::Selected, GunState::Opened, GunState::Sellable}));
    EXPECT_EQ(data->CurrentWeapon(), 0);
    ASSERT_TRUE(Click("Gun Pistol"));
    EXPECT_EQ(data->CurrentWeapon(), 0);
}

TEST_F(GunShop, RefusedPurchasesChangeNothing) {
    data->ChangeCoins(79);
    ASSERT_TRUE(Click("Gun Shotgun Buy")) << "the button stays clickable; the price is red";
    EXPECT_EQ(data->Coins(), 79);
    EXPECT_EQ(States(), AtStart);
    EXPECT_EQ(Logged("Not enough money"), 1);

    // A gun not on sale is never sold, and one not owned is never carried nor upgraded.
    data->ChangeCoins(1000);
    // There are 1079 coins by now, more than the prices passed in, so only the guns' states can be
    // what refuses these calls.
    guns->BuyGun(Gun(2), 150);
    guns->SelectGun(Gun(1));
    guns->UpgradeGun(Gun(1), 50);
    EXPECT_EQ(States(), AtStart);
    EXPECT_EQ(data->Coins(), 1079);
    EXPECT_EQ(data->CurrentWeapon(), 0);
}

TEST_F(GunShop, APriceIsTakenExactlyOnce) {
    data->ChangeCoins(200);
    Gun(1).SaleBtnOnClick();
    // The first call has made the gun Selected, so the second finds nothing to sell: 200 - 80 =
    // 120, not 40.
    Gun(1).SaleBtnOnClick();  // a double click
    EXPECT_EQ(data->Coins(), 120);
    // A click that lands while the window shrinks buys nothing.
    guns->Close();
    // The false is what shows the closing window blocking the button. The coins alone would not
    // tell, because 120 is short of the SMG's 150, and a button that is merely too dear still
    // takes clicks.
    EXPECT_FALSE(Click("Gun SMG Rifle Buy"));
    EXPECT_EQ(data->Coins(), 120);
    EXPECT_EQ(Gun(2).State(), GunState::Sellable);
}

TEST_F(GunShop, UpgradingToTheLastLevelShowsMax) {
    EXPECT_EQ(Label("Gun Pistol Level").text(), "Level 1");
    // The four upgrade prices add up to 350, so the coins reach exactly zero on the last one.
    data->ChangeCoins(30 + 60 + 100 + 160);
    for (int level = 2; level <= 5; ++level) {
        ASSERT_TRUE(Click("Gun Pistol Upgrade")) << level;
        // IndexUpgrade counts from zero, so index 4 is level 5, the last.
        EXPECT_EQ(Gun(0).Data().IndexUpgrade() + 1, level);
        if (level < 5) {
            EXPECT_EQ(Label("Gun Pistol Level").text(), "Level " + std::to_string(level));
            EXPECT_EQ(Label("Gun Pistol Upgrade Price").text(),
                      std::to_string(Gun(0).CostUpgrade()));
        }
    }
    EXPECT_EQ(data->Coins(), 0);
    EXPECT_EQ(Label("Gun Pistol Level").text(), "max");
    EXPECT_FALSE(Shown("Gun Pistol Upgrade"));
    EXPECT_TRUE(Gun(0).Data().IsMaxUpgrade());
    // Past the table: no price anyone can pay, and an upgrade does nothing.
    EXPECT_EQ(Gun(0).CostUpgrade(), GunData::NoPrice);
    data->ChangeCoins(500);
    // A cost of zero rules out a shortage of coins as the reason; the gun's top level has to stop
    // the upgrade.
    guns->UpgradeGun(Gun(0), 0);
    EXPECT_EQ(Gun(0).Data().IndexUpgrade(), 4);
    EXPECT_EQ(data->Coins(), 500);
}

TEST_F(GunShop, PricesTurnWhiteTheMomentTheCoinsSuffice) {
    const platform::Vec4 red{1.0f, 0.0f, 0.0f, 1.0f};
    const platform::Vec4 white{1.0f};
    EXPECT_EQ(Label("Gun Shotgun Buy Price").color(), red);
    EXPECT_EQ(Label("Gun Pistol Upgrade Price").color(), red);
    // The pistol's upgrade costs 30 and the shotgun 80, so 30 coins turn the first price white and
    // leave the second red until 50 more arrive.
    data->ChangeCoins(30);
    EXPECT_EQ(Label("Gun Pistol Upgrade Price").color(), white);
    EXPECT_EQ(Label("Gun Shotgun Buy Price").color(), red);
    data->ChangeCoins(50);
    EXPECT_EQ(Label("Gun Shotgun Buy Price").color(), white);
    data->ChangeCoins(-80);
    EXPECT_EQ(Label("Gun Shotgun Buy Price").color(), red);
}

TEST_F(GunShop, ARewardFollowsTheGunsStateWhenItArrives) {
    Gun(2).OnRewardedComplete();  // locked: only the gems
    EXPECT_EQ(Gun(2).State(), GunState::Locked);
    Gun(1).OnRewardedComplete();  // on sale: bought for nothing
    EXPECT_EQ(Gun(1).State(), GunState::Selected);
    EXPECT_EQ(Gun(2).State(), GunState::Sellable);
    // The pistol is no longer carried, as the shotgun took its place, yet it still gets the level.
    // Three rewards at 10 gems make 30, the locked gun's included.
    Gun(0).OnRewardedComplete();  // owned: a free level
    EXPECT_EQ(Gun(0).Data().IndexUpgrade(), 1);
    EXPECT_EQ(data->Coins(), 0);
    EXPECT_EQ(data->Gems(), 30);
}

TEST_F(GunShop, ARewardForAGunAtItsTopLevelUpgradesNothing) {
    data->ChangeCoins(30 + 60 + 100 + 160);
    for (int level = 2; level <= 5; ++level) {
        guns->UpgradeGun(Gun(0), Gun(0).CostUpgrade());
    }
    ASSERT_TRUE(Gun(0).Data().IsMaxUpgrade());
    int upgrades = 0;
    int coinChanges = 0;
    // Subscribed after the paid upgrades, so the counters start at zero for the reward alone. No
    // coin event is expected either, not even one for a change of nothing.
    const platform::Subscription upgraded =
        guns->GunUpgraded.Subscribe([&](GunPanel&) { ++upgrades; });
    const platform::Subscription coins = data->CoinsChanged.Subscribe([&] { ++coinChanges; });
    Gun(0).OnRewardedComplete();
    EXPECT_EQ(Gun(0).Data().IndexUpgrade(), 4);
    EXPECT_EQ(upgrades, 0);
    EXPECT_EQ(coinChanges, 0);
    EXPECT_EQ(Label("Gun Pistol Level").text(), "max");
    EXPECT_EQ(data->Gems(), GunsManager::RewardedGems) << "the gems come with every reward";
}

TEST_F(GunShop, AHeldButtonLooksPressedAndABlockedOneGreyed) {
    platform::Ui& ui = engine().ui();
    auto* buy = scene().Find("Gun Shotgun Buy")->GetComponent<platform::Button>();
    const platform::Vec2 at = ui.ScreenRectOf(buy->rectTransform()).center();
    ui.PressAt(at);
    Step();
    EXPECT_EQ(buy->State(), platform::ButtonState::Pressed);
    ui.ReleaseAt(at);
    Step();
    // Normal even with no coins: unlike the ability shop's button, this one is not greyed by a
    // price out of reach.
    EXPECT_EQ(buy->State(), platform::ButtonState::Normal);
    // While the window shrinks away its buttons take no presses and show it.
    guns->Close();
    EXPECT_EQ(buy->State(), platform::ButtonState::Disabled);
}

// A level names its guns as it likes: the one at the shotgun's place puts the next on sale.
class RenamedGunShop : public ShopScene {
protected:
    void SetUp() override {
        ShopScene::SetUp();
        // Works on its own copy of the built-in level and changes only the name at position 1;
        // prices and order stay.
        level::LevelData renamed = level::BuiltinLevel();
        for (level::GunEntryData& gun : renamed.shops.guns) {
            gun.name = gun.position == 1 ? "Boomstick" : gun.name;
        }
        scene().Register(level::LevelSceneName, level::LevelSceneBuilder(renamed));
        scene().Load(level::LevelSceneName);
        Step();
        // The pointers found by the base set-up belong to the scene just replaced, so they are
        // looked up again before the window is opened.
        Find();
        OpenFully(WindowId::GunShop);
    }
};

TEST_F(RenamedGunShop, BuyingTheGunAtTheShotgunsPlacePutsTheSmgOnSale) {
    ASSERT_EQ(Gun(1).Data().Name, "Boomstick");
    EXPECT_EQ(scene().Find("Gun SMG Rifle Locked")->GetComponent<platform::Text>()->text(),
              "Buy the Boomstick first");
    data->ChangeCoins(80);
    ASSERT_TRUE(engine().ui().ClickElement("Gun Boomstick Buy").clickable);
    Step();
    EXPECT_EQ(Gun(1).State(), GunState::Selected);
    EXPECT_EQ(Gun(2).State(), GunState::Sellable);
    EXPECT_EQ(data->CurrentWeapon(), static_cast<int>(GunIndex::Shotgun));
}
