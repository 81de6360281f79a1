/*
 * Checks the figure's player data: how it rejects a bad weapon value, how upgrades reach the
 * inventory and when its change events fire. Listeners read the value back inside the callback, so
 * one list shows both the order of events and that each change was already applied. The wallet
 * fixture sets its amounts before the figure exists and counts the announcements over the first
 * frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/PlayerData.h"
#include "loot/Inventory.h"
#include "platform/core/Errors.h"
#include "support/FigureScene.h"

class PlayerDataChanges : public testing_support::FigureTest {};

TEST_F(PlayerDataChanges, UpgradeGunRejectsAValueOutsideWeaponTypeNamingGun) {
    try {
        figure.data->UpgradeGun(static_cast<WeaponType>(3));
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        const auto* error = dynamic_cast<const platform::ArgumentOutOfRange*>(&e);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->parameter(), "gun");
        EXPECT_EQ(error->value(), 3);
    }
}

TEST_F(PlayerDataChanges, CapacityUpgradesAreAbsoluteNotCumulative) {
    const int base = figure.inventory->MaxCount;
    figure.data->ChangeCapacity(1, 2);
    figure.data->ChangeCapacity(1, 4);
    // The second argument replaces the earlier bonus, giving base + 4 and not base + 6, while the
    // first adds up: 1 + 1 reads back as 2.
    EXPECT_EQ(figure.inventory->MaxCount, base + 4);
    EXPECT_EQ(figure.data->Capacity(), 2);
}

TEST_F(PlayerDataChanges, EveryChangeRaisesItsEventAfterApplyingIt) {
    std::vector<std::string> events;
    PlayerData& data = *figure.data;
    const auto note = [&](const char* what, auto read) {
        // The returned callback copies what and read, because note's parameters are gone by the
        // time an event fires.
        return [&events, what, read] {
            events.push_back(std::string(what) + "=" + std::to_string(read()));
        };
    };
    // Declared after events, so the subscriptions are destroyed before the list their callbacks
    // write to.
    std::vector<platform::Subscription> subscriptions;
    subscriptions.push_back(
        data.CoinsChanged.Subscribe(note("coins", [&] { return data.Coins(); })));
    subscriptions.push_back(data.GemsChanged.Subscribe(note("gems", [&] { return data.Gems(); })));
    subscriptions.push_back(data.SavedHostagesChanged.Subscribe(
        note("hostages", [&] { return data.SavedHostages(); })));
    subscriptions.push_back(
        data.WeaponChanged.Subscribe(note("weapon", [&] { return data.CurrentWeapon(); })));
    subscriptions.push_back(
        data.SpeedChanged.Subscribe(note("speed", [&] { return data.Speed(); })));
    data.ChangeCoins(15);
    data.ChangeCoins(-20);  // nothing keeps the wallet above zero: callers test it first
    data.ChangeGems(3);
    data.ChangeSavedHostages(1);
    data.ChangeWeapon(0);
    data.ChangeWeapon(0);
    data.ChangeSpeed(1, 0);
    // Setting weapon 0 twice is noted twice: the event follows the call, not a difference in
    // value.
    EXPECT_EQ(events, (std::vector<std::string>{"coins=15", "coins=-5", "gems=3", "hostages=1",
                                                "weapon=0", "weapon=0", "speed=1"}));
}

class StartingWallet : public testing_support::FigureTest {
protected:
    // gtest runs the constructor before SetUp, so the amounts are in place when the figure is
    // built.
    StartingWallet() {
        settings.wallet.coins = 40;
        settings.wallet.gems = 7;
    }
};

TEST_F(StartingWallet, IsAnnouncedOnceBeforeTheFirstFrame) {
    int coins = 0;
    int gems = 0;
    int others = 0;
    auto a = figure.data->CoinsChanged.Subscribe([&] { ++coins; });
    auto b = figure.data->GemsChanged.Subscribe([&] { ++gems; });
    auto c = figure.data->WeaponChanged.Subscribe([&] { ++others; });
    Step(3);
    // The listeners joined after SetUp and still count one, so the announcement comes during the
    // frames, not while building.
    EXPECT_EQ(coins, 1);
    EXPECT_EQ(gems, 1);
    EXPECT_EQ(others, 0);
    EXPECT_EQ(figure.data->Coins(), 40);
    EXPECT_EQ(figure.data->Gems(), 7);
}
