/*
 * Checks how changes to the player's data are stored, passed on to the figure and announced. A
 * change updates the stored value, capacity and health upgrades also reach the inventory and the
 * health component, and listeners are told afterwards. One fixture supplies a whole figure, a
 * second has the data object alone to show what happens when nobody takes an upgrade, and a third
 * starts with money in the wallet.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "characters/Health.h"
#include "core/PlayerData.h"
#include "loot/Inventory.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "player/Player.h"
#include "support/FigureScene.h"

class PlayerDataChanges : public testing_support::FigureTest {};

TEST_F(PlayerDataChanges, UpgradeGunRejectsAValueOutsideWeaponTypeNamingGun) {
    // Caught by hand because EXPECT_THROW alone would not give access to the error's parameter
    // name and value. The handler takes the standard base type, which shows that callers who know
    // only std::out_of_range can catch it too.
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
    // The first argument is added to the level, the second is a bonus that replaces the previous
    // one. Bonuses of 2 and then 4 give base + 4, not base + 6, while the level goes from 1 to 2.
    figure.data->ChangeCapacity(1, 2);
    figure.data->ChangeCapacity(1, 4);
    EXPECT_EQ(figure.inventory->MaxCount, base + 4);
    EXPECT_EQ(figure.data->Capacity(), 2);
}

TEST_F(PlayerDataChanges, EachUpgradeReachesThePartItImprovesBeforeItsEvent) {
    PlayerData& data = *figure.data;
    const int capacity = figure.inventory->MaxCount;
    int capacitySeen = 0;
    // Reads the inventory from inside the event. Were the event raised before the upgrade was
    // applied, the old capacity would be recorded here.
    auto seen = data.CapacityChanged.Subscribe([&] { capacitySeen = figure.inventory->MaxCount; });
    data.ChangeCapacity(1, 3);
    EXPECT_EQ(capacitySeen, capacity + 3);
    const int health = figure.player->HealthComponent()->Total;
    data.ChangeHealth(1, 20);
    EXPECT_EQ(figure.player->HealthComponent()->Total, health + 20);
    EXPECT_EQ(scene().log().Count(platform::LogLevel::Error), 0u);
}

// No figure here, so nothing is listening to apply an upgrade.
class PlayerDataAlone : public testing_support::EngineTest {};

TEST_F(PlayerDataAlone, AnUpgradeNobodyAppliesIsAnErrorNotASilentLoss) {
    ExpectErrors();
    auto& data = scene().CreateObject("Data").AddComponent<PlayerData>();
    data.ChangeCapacity(1, 3);
    data.UpgradeGun(WeaponType::Shotgun);
    // The level is raised even though no part took the upgrade; the log gets one error for each of
    // the two calls.
    EXPECT_EQ(data.Capacity(), 1);
    EXPECT_EQ(scene().log().Count(platform::LogLevel::Error), 2u);
}

TEST_F(PlayerDataChanges, EveryChangeRaisesItsEventAfterApplyingIt) {
    std::vector<std::string> events;
    PlayerData& data = *figure.data;
    // Builds a handler that reads the value when the event fires, not when it is subscribed. An
    // event raised too early would therefore record the old number.
    const auto note = [&](const char* what, auto read) {
        return [&events, what, read] {
            events.push_back(std::string(what) + "=" + std::to_string(read()));
        };
    };
    // Holds the subscriptions for the length of the test, so the handlers stay connected through
    // all the changes below.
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
    // Choosing the weapon already in hand is announced again, so listeners cannot take the event
    // as proof of a different weapon.
    data.ChangeWeapon(0);
    data.ChangeSpeed(1, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"coins=15", "coins=-5", "gems=3", "hostages=1",
                                                "weapon=0", "weapon=0", "speed=1"}));
}

TEST_F(PlayerDataChanges, SumsBeyondTheRangeOfIntAreHeldAtItsEndsWithAWarning) {
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    PlayerData& data = *figure.data;
    auto* health = figure.root->GetComponent<Scripts::Characters::Health>();
    // In each row the first change must fit and the second must go past the end. Rows share one
    // data object: "coins below" starts from the Max left by the row before, so the first Min
    // gives -1 and the second falls below the range.
    const struct {
        const char* what;
        std::function<void(int)> change;
        std::function<int()> read;
        // The health bonus adds to the running total, unlike capacity. From a total of 100 the
        // first step gives Max - 20, and 21 more would be Max + 1, so Max is held.
        int first, second, held;
    } cases[] = {
        {"coins", [&](int v) { data.ChangeCoins(v); }, [&] { return data.Coins(); }, Max, 10, Max},
        {"coins below", [&](int v) { data.ChangeCoins(v); }, [&] { return data.Coins(); }, Min, Min,
         Min},
        {"gems", [&](int v) { data.ChangeGems(v); }, [&] { return data.Gems(); }, Max, 1, Max},
        {"saved hostages", [&](int v) { data.ChangeSavedHostages(v); },
         [&] { return data.SavedHostages(); }, Max, 1, Max},
        {"capacity level", [&](int v) { data.ChangeCapacity(v, 0); },
         [&] { return data.Capacity(); }, Max, 1, Max},
        {"speed level", [&](int v) { data.ChangeSpeed(v, 0); }, [&] { return data.Speed(); }, Max,
         1, Max},
        {"health level", [&](int v) { data.ChangeHealth(v, 0); }, [&] { return data.Health(); },
         Max, 1, Max},
        // The forwards: the stack's capacity and the health total.
        {"stack capacity", [&](int v) { data.ChangeCapacity(0, v); },
         [&] { return figure.inventory->MaxCount; }, 0, Max, Max},
        {"health total", [&](int v) { data.ChangeHealth(0, v); }, [&] { return health->Total; },
         Max - 100 - 20, 20 + 1, Max},
    };
    for (const auto& c : cases) {
        // The log keeps the warnings of earlier rows, so each row counts from its own starting
        // point.
        const std::size_t before = engine().log().Count(platform::LogLevel::Warning);
        c.change(c.first);
        EXPECT_EQ(engine().log().Count(platform::LogLevel::Warning), before) << c.what;
        c.change(c.second);
        EXPECT_EQ(c.read(), c.held) << c.what;
        EXPECT_EQ(engine().log().Count(platform::LogLevel::Warning), before + 1) << c.what;
    }
}

class StartingWallet : public testing_support::FigureTest {
protected:
    // Set in the constructor, which googletest runs before SetUp, so the amounts are in place
    // before anything SetUp builds.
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
    // Several frames, to show that the announcement comes once and is not repeated each frame. The
    // weapon has no starting announcement.
    Step(3);
    EXPECT_EQ(coins, 1);
    EXPECT_EQ(gems, 1);
    EXPECT_EQ(others, 0);
    EXPECT_EQ(figure.data->Coins(), 40);
    EXPECT_EQ(figure.data->Gems(), 7);
}
