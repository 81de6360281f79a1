/*
 * Runs the mine through production, gathering, opening and upgrading, both directly through
 * MineLogic and by standing the figure on its fields. Gems are made into a limited stock, leave it
 * one by one when gathered, fly to the figure and only then reach the wallet, so a gem may be in
 * stock, in flight or paid in. The fields share a single MineLogic, whose level picks the delay,
 * capacity and price from tables. Most waits are worked out from these delays, and changing a
 * table means working them out again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PlayerData.h"
#include "fields/ActionFieldMine.h"
#include "fields/ActionFieldOpenMine.h"
#include "fields/ActionFieldStock.h"
#include "fields/ActionFieldUpgradeMine.h"
#include "fields/MineLogic.h"
#include "level/FieldPads.h"
#include "level/LevelLoader.h"
#include "level/Mine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "support/FigureScene.h"

using platform::Vec3;

namespace {

// The level's mine: delays [6, 4, 3] s, capacities [5, 10, 15], upgrade prices [40, 40, 60].
constexpr Vec3 OpenField{-5.0f, 0.0f, -1.8f};
constexpr Vec3 StockField{-6.0f, 0.0f, 1.0f};
constexpr Vec3 UpgradeField{-5.0f, 0.0f, 3.4f};
constexpr Vec3 Away{5.0f, 0.0f, -6.0f};

}  // namespace

class Mine : public testing_support::FigureTest {
protected:
    void SetUp() override {
        FigureTest::SetUp();
        settings.start = Away;
        mine = level::BuildMine(scene(), level::BuiltinLevel());
        // The figure starts clear of all the fields, so no visit begins before a test asks for
        // one.
        figure.root->transform().SetPosition(Away);
        gemsChanged = figure.data->GemsChanged.Subscribe([this] { ++gemEvents; });
        Step();
        gemEvents = 0;  // the starting wallet's announcement
    }
    void MoveFigure(const Vec3& to) {
        // A jump followed by two frames, enough for a field to see the figure arrive or leave.
        // Tests that need a new visit move to Away first.
        figure.root->transform().SetPosition(to);
        Step(2);
    }
    // Runs the mine until `gems` lie in its stock, or gives up after `seconds`.
    void ProduceUntil(int gems, float seconds) {
        // The frame limit keeps a stopped mine from hanging the test. Running out of time isn't
        // reported here, so callers check the stock themselves afterwards.
        for (int i = 0; i < static_cast<int>(seconds / FrameTime) && Logic().GemsInStock() < gems;
             ++i) {
            Step();
        }
    }
    MineLogic& Logic() { return *mine.logic; }
    [[nodiscard]] bool GlowOn() const { return mine.logic->_glowMine->activeSelf(); }

    level::Mine mine;
    int gemEvents = 0;
    platform::Subscription gemsChanged;
};

TEST_F(Mine, EachLevelProducesAtItsPaceUpToItsCapacity) {
    struct Case {
        int level;
        float delay;
        int capacity;
        float speed;  // gems per minute
    };
    // The speed follows from the delay as 60 divided by it: 60 / 6 = 10, 60 / 4 = 15 and 60 / 3 =
    // 20 gems a minute.
    const Case cases[] = {{0, 6.0f, 5, 10.0f}, {1, 4.0f, 10, 15.0f}, {2, 3.0f, 15, 20.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Logic()._levelMine = c.level;
        EXPECT_FLOAT_EQ(Logic().SpeedMining(), c.speed);
        Logic().GatherGems();  // empties the stock and starts producing
        StepSeconds(0.5f);
        const int before = figure.data->Gems();
        // Half a delay on top of the 0.5 s is still short of the first gem: at level 0 that is 3.5
        // s of 6.
        StepSeconds(c.delay * 0.5f);
        EXPECT_EQ(Logic().GemsInStock(), 0);
        // Brings the production to delay times capacity plus 0.2 s. At level 0: 3.5 s are over,
        // 26.7 s follow, and at 30.2 s the fifth gem has just been made.
        StepSeconds(c.delay * static_cast<float>(c.capacity) - c.delay * 0.5f - 0.5f + 0.2f);
        EXPECT_EQ(Logic().GemsInStock(), c.capacity);
        EXPECT_FALSE(GlowOn()) << "a full mine's glow goes out";
        EXPECT_FALSE(Logic().IsMining());
        StepSeconds(c.delay * 2.0f);
        EXPECT_EQ(Logic().GemsInStock(), c.capacity) << "a full mine stops";
        // Taking from it restarts it; the gems arrive in the wallet.
        Logic().GatherGems();
        EXPECT_TRUE(Logic().IsMining());
        EXPECT_TRUE(GlowOn());
        // One gem leaves every 0.1 s, and the last needs time to fly. Even at level 2 this is 2.5
        // s, less than the 3 s delay, so the restarted mine makes no gem in the meantime.
        StepSeconds(0.1f * static_cast<float>(c.capacity) + 1.0f);
        EXPECT_EQ(figure.data->Gems() - before, c.capacity);
        // Ends the production that the gathering restarted; otherwise it would run on into the
        // next case and upset its timing.
        Logic().StopAllRoutines();
    }
    EXPECT_EQ(Logic().GemsDelivered(), 5 + 10 + 15);
    EXPECT_EQ(gemEvents, 5 + 10 + 15) << "one GemsChanged per gem";
}

TEST_F(Mine, ActivatingTwiceRunsOneProduction) {
    Logic().ActivateMine();
    Logic().ActivateMine();
    // Just past one delay of 6 s. Two productions side by side would have made two gems by now.
    StepSeconds(6.1f);
    EXPECT_EQ(Logic().GemsInStock(), 1);
    // At 36.1 s a sixth gem would be due, but the capacity of 5 has stopped the mine.
    StepSeconds(6.0f * 5.0f);
    EXPECT_EQ(Logic().GemsInStock(), 5);
    EXPECT_EQ(Logic().GemsProduced(), 5) << "not a gem past the level's capacity";
}

TEST_F(Mine, AnEmptyStockGathersNothingAndLeavesTheNextGatheringFree) {
    MoveFigure(StockField);
    // Gathering from an empty stock must not leave the mine marked as gathering, or the later
    // visit with two gems would be turned away.
    EXPECT_FALSE(Logic().IsGathering());
    MoveFigure(Away);
    EXPECT_EQ(figure.data->Gems(), 0);
    EXPECT_TRUE(Logic().IsMining()) << "stepping on the stock sets a mine going";
    ProduceUntil(2, 13.0f);
    ASSERT_EQ(Logic().GemsInStock(), 2);
    MoveFigure(StockField);
    EXPECT_TRUE(Logic().IsGathering());
    StepSeconds(1.0f);
    EXPECT_EQ(figure.data->Gems(), 2);
}

TEST_F(Mine, EveryGemArrivesOnceLastMadeFirstAndLateGemsWait) {
    Logic().ActivateMine();
    // Five gems at 6 s each take 30 s, so the limit leaves one second to spare.
    ProduceUntil(5, 31.0f);
    ASSERT_EQ(Logic().GemsInStock(), 5);
    MoveFigure(StockField);
    MoveFigure(Away);
    MoveFigure(StockField);  // a second step while gems are leaving does nothing
    // A gem is either in stock or in flight until it is paid in, so the two counts must still add
    // up to 5: none is lost or taken twice by the second step.
    EXPECT_EQ(Logic().GemsFlying() + Logic().GemsInStock(), 5);
    EXPECT_EQ(Logic().GemsInStock(), 4) << "one gem leaves every 0.1 s";
    // Comes to 1.3 s, enough for the remaining gems to leave and land, yet far below the 6 s that
    // the restarted mine needs for a new gem.
    StepSeconds(0.6f + 0.1f * 5.0f + 0.2f);
    EXPECT_EQ(figure.data->Gems(), 5);
    EXPECT_EQ(gemEvents, 5);
    EXPECT_EQ(Logic().GemsFlying(), 0);
    EXPECT_TRUE(Logic().AbsorbPoint() != nullptr);
    EXPECT_EQ(Logic().AbsorbPoint()->name(), "Absorb Item Point");
    // A gem made during a gathering stays for the next one, at the first place.
    StepSeconds(6.0f);
    ASSERT_EQ(Logic().GemsInStock(), 1);
    EXPECT_EQ(figure.data->Gems(), 5);
}

TEST_F(Mine, OpeningTheMineOpensTheFenceAndStartsItLast) {
    figure.data->ChangeCoins(60);
    std::vector<std::string> order;
    // The handler notes the state at the very moment of the event, which can't be told afterwards.
    // Two entries in the list also prove that Purchased came just once.
    const platform::Subscription purchased = mine.open->Purchased.Subscribe([&] {
        order.push_back(Logic().IsMining() ? "mining" : "not mining yet");
        order.push_back(figure.data->IsMineUnlocked ? "unlocked" : "not unlocked yet");
    });
    EXPECT_EQ(mine.openLabel->text(), "50");
    MoveFigure(OpenField);
    StepSeconds(0.95f);
    EXPECT_TRUE(mine.fence->activeSelf()) << "50 coins take at least 1 s";
    StepSeconds(2.0f);
    EXPECT_FALSE(mine.fence->activeSelf());
    EXPECT_TRUE(mine.open->IsOpen());
    EXPECT_EQ(figure.data->Coins(), 10);
    EXPECT_TRUE(Logic().IsMining());
    EXPECT_TRUE(figure.data->IsMineUnlocked);
    EXPECT_FALSE(mine.open->gameObject().activeSelf());
    // Whoever listens to Purchased sees a mine that is neither running nor unlocked yet; both
    // happen after the listeners have been called.
    EXPECT_EQ(order, (std::vector<std::string>{"not mining yet", "not unlocked yet"}));
}

TEST_F(Mine, UpgradesChargeEntryZeroThenTheShownLevelsAndStopAtMax) {
    EXPECT_EQ(mine.upgradeCost->text(), "40");
    EXPECT_EQ(mine.upgradeSpeed->text(), "+10 /min");
    figure.data->ChangeCoins(70);
    MoveFigure(UpgradeField);
    // Paid from 70 coins: 40 for level 2, leaving 30. The figure stays on the field, yet these 30
    // aren't taken towards the next level, as one visit sells one level at most.
    StepSeconds(2.5f);
    EXPECT_EQ(figure.data->Coins(), 30);
    EXPECT_EQ(Logic()._levelMine, 1);
    EXPECT_EQ(mine.upgradeLevel->text(), "Level 2");
    EXPECT_EQ(mine.upgradeSpeed->text(), "+15 /min");
    // Entries 0 and 1 are both 40, so the coins alone can't show which was charged; the label
    // jumping straight to entry 2 does.
    EXPECT_EQ(mine.upgradeCost->text(), "60") << "entry 1 is never charged";
    EXPECT_TRUE(Logic().IsMining()) << "an upgrade of an idle mine starts it";

    // Too few coins: the level stays and the rest waits for the next visit.
    MoveFigure(Away);
    MoveFigure(UpgradeField);
    StepSeconds(2.5f);
    EXPECT_EQ(figure.data->Coins(), 0);
    EXPECT_EQ(mine.upgradeCost->text(), "30");
    EXPECT_EQ(Logic()._levelMine, 1);
    MoveFigure(Away);
    // 35 coins against the 30 still owed leave 5.
    figure.data->ChangeCoins(35);
    MoveFigure(UpgradeField);
    StepSeconds(2.5f);
    EXPECT_EQ(figure.data->Coins(), 5);
    EXPECT_EQ(Logic()._levelMine, 2);
    EXPECT_EQ(Logic().Capacity(), 15);

    // The top level: the field shows "max", hides, and refuses any further payment.
    EXPECT_EQ(mine.upgradeLevel->text(), "max");
    EXPECT_FALSE(mine.upgrade->gameObject().activeSelf());
    EXPECT_TRUE(mine.upgrade->IsMaxed());
    // The field is switched off, so moving the figure onto it would start nothing. The handlers
    // are called directly instead, leaving first so that the entry counts as a new visit.
    mine.upgrade->PlayerOutTrigger();
    mine.upgrade->PlayerInTrigger(*figure.data);
    StepSeconds(0.5f);
    EXPECT_FALSE(mine.upgrade->HasVisit());
    EXPECT_EQ(figure.data->Coins(), 5);
    EXPECT_EQ(Logic()._levelMine, 2);
}

TEST_F(Mine, ALevelWithoutADelayShowsNoSpeedAndProducesNothing) {
    // A delay of 0 must not be divided by: the speed is reported as 0, and activating the mine
    // produces nothing.
    Logic()._miningDelay = {0.0f, 4.0f, 3.0f};
    EXPECT_FLOAT_EQ(Logic().SpeedMining(), 0.0f);
    Logic().ActivateMine();
    StepSeconds(1.0f);
    EXPECT_EQ(Logic().GemsProduced(), 0);
    // The tables have three entries, 0 to 2. Index 3 must give 0 for speed and capacity without
    // reading past their end.
    Logic()._levelMine = 3;  // past the tables
    EXPECT_FLOAT_EQ(Logic().SpeedMining(), 0.0f);
    EXPECT_EQ(Logic().Capacity(), 0);
}

TEST_F(Mine, TheCombinedFieldOpensAfterItsFillingThenSellsEachLevel) {
    // Has to match the pad's position of (6, 6) below, or the figure never stands on the field.
    constexpr Vec3 Combined{6.0f, 0.0f, 6.0f};
    ActionFieldMine* field = nullptr;
    platform::Text* level = nullptr;
    platform::GameObject* stock = nullptr;
    {
        platform::Scene::ConstructionScope scope(scene());
        platform::GameObject& pad = level::BuildFieldPad(scene(), "Mine Field", {{6.0f, 6.0f}});
        field = &pad.AddComponent<ActionFieldMine>();
        field->_minePrices = {20, 30, 40};
        field->_delayTime = 0.5f;
        // The same MineLogic that the separate fields use, so its level and production can be
        // checked through Logic() as before.
        field->_mineLogic = mine.logic;
        field->_costValue = &level::BuildFieldLabel(scene(), pad, "Cost", "", 0.7f);
        level = &level::BuildFieldLabel(scene(), pad, "Level", "", 1.2f);
        // The level label and the stock area start switched off, so that finding them on later
        // proves the opening did it.
        level->gameObject().SetActive(false);
        field->_levelTxt = level;
        stock = &scene().CreateObject("Stock Area");
        stock->SetActive(false);
        field->_mineStock = stock;
    }
    Step();
    EXPECT_EQ(field->_costValue->text(), "20");
    figure.data->ChangeCoins(100);
    MoveFigure(Combined);
    // With the two frames of the move this stays under the 0.5 s of filling, after which payment
    // begins.
    StepSeconds(0.4f);
    EXPECT_EQ(figure.data->Coins(), 100) << "nothing is paid while the filler fills";
    StepSeconds(1.5f);
    EXPECT_EQ(figure.data->Coins(), 80);
    EXPECT_TRUE(field->IsActivate);
    EXPECT_TRUE(stock->activeSelf());
    EXPECT_TRUE(level->gameObject().activeSelf());
    EXPECT_EQ(level->text(), "Level 1");
    // Here entry 0 is the price of opening, so the first upgrade costs entry 1. The separate
    // upgrade field differs: it charges entry 0 first and skips entry 1.
    EXPECT_EQ(field->_costValue->text(), "30") << "the next price is entry 1";
    EXPECT_TRUE(Logic().IsMining());
    EXPECT_EQ(Logic()._levelMine, 0);

    // Two more visits: 30 for level 2, 40 for level 3, the top.
    for (int visit = 0; visit < 2; ++visit) {
        // Stepping off is what makes the next arrival a new visit; without it the second level
        // wouldn't be sold.
        MoveFigure(Away);
        MoveFigure(Combined);
        StepSeconds(2.5f);
    }
    EXPECT_EQ(figure.data->Coins(), 80 - 30 - 40);
    EXPECT_EQ(Logic()._levelMine, 2);
    EXPECT_FALSE(field->gameObject().activeSelf()) << "hidden at the top level";
    EXPECT_TRUE(field->IsMaxed());
}
