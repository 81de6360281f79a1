/*
 * Plays the life of a chest on the real level: a countdown brings it, standing on it fills a ring,
 * the full ring opens a reward window, and closing that window pays base money plus a drawn prize.
 * Tests walk the figure, press elements by name and advance simulated time, then read the results
 * from the spawner, window, wallet and game state. A window must be open, through OpenChest or
 * OpenFully, before its prize or buttons are used. Most expected sums are taken before the
 * payment, because the prize is drawn at random.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/AdsScene.h"
#include "chests/ActionFieldChest.h"
#include "chests/ChestSpawner.h"
#include "chests/ContainerRewardWindow.h"
#include "chests/RewardedWheel.h"
#include "core/GameState.h"
#include "core/PlayerData.h"
#include "loot/LootFactory.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

using platform::Vec3;
using Scripts::Infrastructure::GameState;
using Scripts::Loot::LootType;

namespace {

constexpr float SpawnTime = 45.0f;  // the level's
// How long the figure must stand on a chest. Tests add a tenth of a second when the stand should
// succeed and take a little off when it should not.
constexpr float OpenTime = 2.0f;
const Vec3 OffTheChest{0.0f, 0.0f, 20.0f};  // open ground between the chest places and the gate

}  // namespace

// The real level with its chests and advertisements, which answer as each test asks.
class Chests : public AdsScene {
protected:
    void SetUp() override {
        AdsScene::SetUp();
        spawner = scene().FindObjectOfType<ChestSpawner>();
        window = scene().FindObjectOfType<ContainerRewardWindow>(true);
        ASSERT_NE(spawner, nullptr);
        ASSERT_NE(window, nullptr);
    }

    // Lets the countdown run out; the chest that came.
    ActionFieldChest& WaitForChest() {
        // Stops at the first frame that has a chest, so a chest already out is returned without
        // waiting. The extra second is slack before the wait counts as failed.
        for (float waited = 0.0f; waited < SpawnTime + 1.0f && !spawner->Chest();
             waited += FrameTime) {
            Step();
        }
        EXPECT_NE(spawner->Chest(), nullptr) << "no chest came";
        return *spawner->Chest()->GetComponent<ActionFieldChest>();
    }
    [[nodiscard]] Vec3 ChestAt() const {
        // The height is dropped so that the figure is sent to a point on the ground, whatever
        // height the chest itself stands at.
        const Vec3 at = spawner->Chest()->transform().position();
        return {at.x, 0.0f, at.z};
    }
    // Stands on the chest until its window is fully open.
    void OpenChest() {
        // The stand lasts 2.1 s to fill the ring, then the opening animation gets its own time. A
        // failed ASSERT here leaves only this helper, not the test that called it.
        WaitForChest();
        WalkTo(ChestAt(), OpenTime + 0.1f);
        StepSeconds(WindowBase::AnimationDuration + 0.1f);
        ASSERT_EQ(window->phase(), WindowBase::Phase::Open);
    }
    // The base money and the drawn prize, as coins and gems.
    [[nodiscard]] std::pair<int, int> Due() const {
        // Needs a window whose prize is already drawn. The base amount is paid in coins whatever
        // the prize: base 10 with a prize of 3 gems is {10, 3}, and with a prize of 5 money it is
        // {15, 0}.
        const WheelReward& prize = *window->Prize();
        const bool gems = prize.LootType() == LootType::Gems;
        return {window->_moneyAmount + (gems ? 0 : prize.Amount()), gems ? prize.Amount() : 0};
    }
    [[nodiscard]] std::pair<int, int> Wallet() const { return {data->Coins(), data->Gems()}; }
    [[nodiscard]] static std::pair<int, int> Plus(std::pair<int, int> a, std::pair<int, int> b) {
        return {a.first + b.first, a.second + b.second};
    }
    [[nodiscard]] bool Enabled(const platform::Button* button) const {
        return button->IsInteractable();
    }

    ChestSpawner* spawner = nullptr;
    ContainerRewardWindow* window = nullptr;
};

TEST_F(Chests, OneComesAfterTheSpawnTimeAtALevelPlaceAndTheNextAfterItsWindowCloses) {
    auto* factory =
        Scripts::Infrastructure::AllServices::Instance().Single<Scripts::Loot::LootFactory>();
    // A baseline, so the test does not depend on how much loot the level holds at this moment.
    const int loot = factory->Spawned();
    // Brackets the arrival from both sides: nothing at 44.8 s, a chest by 45.1 s.
    StepSeconds(SpawnTime - 0.2f);
    EXPECT_EQ(spawner->Chest(), nullptr);
    StepSeconds(0.3f);
    ASSERT_NE(spawner->Chest(), nullptr);
    EXPECT_EQ(factory->Spawned(), loot + 1) << "the loot factory counts the chest";
    const Vec3 at = ChestAt();
    // Any of the three places will do, since the choice is not fixed. Comparing floats exactly
    // works here because these whole numbers have exact float values.
    const bool atAPlace = (at.x == -15.0f && at.z == 30.0f) || (at.x == 0.0f && at.z == 38.0f) ||
                          (at.x == 15.0f && at.z == 30.0f);
    EXPECT_TRUE(atAPlace) << at.x << ", " << at.z;

    WalkTo(at, OpenTime + 0.1f);
    StepSeconds(WindowBase::AnimationDuration + 0.1f);
    ASSERT_EQ(window->phase(), WindowBase::Phase::Open);
    // Longer than a whole spawn time, so a countdown that kept running would have run out in here.
    StepSeconds(60.0f);
    EXPECT_NE(spawner->Chest(), nullptr) << "no countdown while the window holds the world still";

    ASSERT_TRUE(Click("Chest Claim"));
    EXPECT_EQ(spawner->Chest(), nullptr) << "released as the window starts to close";
    EXPECT_EQ(factory->Spawned(), loot);
    // The walk away is part of the wait: 44.7 s without a chest, then 0.4 s more makes 45.1 s
    // since the claim. It also keeps the figure off the places where the next chest may appear.
    WalkTo(OffTheChest, SpawnTime - 0.3f);
    EXPECT_EQ(spawner->Chest(), nullptr);
    StepSeconds(0.4f);
    EXPECT_NE(spawner->Chest(), nullptr);
}

TEST_F(Chests, AFullLootFactoryPutsTheChestOffByThreeSecondsAtATime) {
    auto* factory =
        Scripts::Infrastructure::AllServices::Instance().Single<Scripts::Loot::LootFactory>();
    std::vector<platform::GameObject*> filler;
    // Fills the factory to its limit with copies of the chest itself, put to one side. The loop
    // ends because every spawned copy counts towards that limit.
    while (factory->IsCanSpawn()) {
        filler.push_back(factory->Spawn(spawner->_chest, {-30.0f, 0.5f, 45.0f}));
    }
    // The attempt at 45 s is refused and the countdown goes back to RetryTime. About 0.1 s of it
    // has passed when it is read below, which the margin of 0.2 s covers.
    StepSeconds(SpawnTime + 0.1f);
    EXPECT_EQ(spawner->Chest(), nullptr);
    EXPECT_GT(spawner->RemainingTime(), ChestSpawner::RetryTime - 0.2f);
    // One free place is enough. The release does not bring the chest by itself; it comes with the
    // next attempt, which falls within the following RetryTime.
    factory->Release(*filler.back());
    StepSeconds(ChestSpawner::RetryTime);
    EXPECT_NE(spawner->Chest(), nullptr);
}

TEST_F(Chests, LeavingEarlyEmptiesTheRingAndTheNextStandStartsFromTheFullTime) {
    ActionFieldChest& chest = WaitForChest();
    WalkTo(ChestAt(), 1.5f);
    // 1.5 s of the 2 s is three quarters of the ring. The tolerance of 0.03 is 0.06 s of standing,
    // room for the few frames in which the figure arrives.
    EXPECT_NEAR(chest._image->fillAmount(), 0.75f, 0.03f);
    WalkTo(OffTheChest, 0.1f);
    // Both values are checked a tenth of a second after leaving, so the progress has to be dropped
    // at once and not drain away slowly.
    EXPECT_FLOAT_EQ(chest.RemainingTime(), OpenTime);
    EXPECT_FLOAT_EQ(chest._image->fillAmount(), 0.0f);

    // This stand reaches 1.85 s. Had the earlier 1.5 s been kept, the total of 3.35 s would have
    // opened the window by now; another 0.25 s brings this stand alone past 2 s.
    WalkTo(ChestAt(), OpenTime - 0.15f);
    EXPECT_TRUE(window->phase() == WindowBase::Phase::Hidden) << "the first stand does not count";
    StepSeconds(0.25f);
    EXPECT_TRUE(window->IsShown());
}

TEST_F(Chests, ClaimingAtOncePaysTheBaseMoneyAndTheDrawnPrizeOnceHoweverOftenItCloses) {
    OpenChest();
    ActionFieldChest& chest = *spawner->Chest()->GetComponent<ActionFieldChest>();
    // The wallet and the sum due are both read before anything is paid, so the checks below
    // compare against fixed numbers.
    const auto before = Wallet();
    const auto due = Due();

    // While the window is up the chest ignores the figure coming and going.
    WalkTo(OffTheChest, 0.1f);
    WalkTo(ChestAt(), 0.1f);
    EXPECT_TRUE(chest.IsWindowOpened());
    EXPECT_FALSE(chest.IsOpening());

    ASSERT_TRUE(Click("Chest Claim"));
    EXPECT_FALSE(Click("Chest Claim")) << "the buttons stop answering as the window closes";
    // Claiming has already begun the close, so this call meets a window in its closing phase and
    // must not pay again.
    window->Close();  // a second close while it shrinks
    StepSeconds(WindowBase::AnimationDuration + 0.1f);
    EXPECT_EQ(window->phase(), WindowBase::Phase::Hidden);
    EXPECT_EQ(Wallet(), Plus(before, due));

    windows->Close(WindowId::ContainerReward);  // closing the hidden window runs OnClose again
    StepSeconds(0.5f);
    EXPECT_EQ(Wallet(), Plus(before, due));
    // The ledger is the window's own record of what it handed out. It has to agree with the
    // wallet: one opening, and the due sum entered a single time.
    EXPECT_EQ(window->ledger().openings, 1);
    EXPECT_EQ(window->ledger().coins, due.first);
    EXPECT_EQ(window->ledger().gems, due.second);
}

TEST_F(Chests, ClosingGivesTheZoneBackTheStateItHadBeforeTheWindowOpened) {
    for (const bool safe : {false, true}) {
        SCOPED_TRACE(safe ? "opened in the base" : "opened outside");
        WaitForChest();
        // Stops 0.1 s short of opening, so that the zone state set on the next line is the one the
        // window finds and has to give back.
        WalkTo(ChestAt(), OpenTime - 0.1f);
        GameState::State().SetIsSafe(safe);
        int changes = 0;
        // Subscribed after the state is set, so the test's own change is not counted.
        const platform::Subscription counting =
            GameState::State().Changed.Subscribe([&changes] { ++changes; });
        // The first 0.2 s covers the missing 0.1 s of the stand; the rest is the opening
        // animation.
        StepSeconds(0.2f + WindowBase::AnimationDuration);
        ASSERT_TRUE(window->IsShown());
        EXPECT_TRUE(GameState::State().IsSafe());
        if (!safe) {
            // coming into safety offers an interstitial, as entering the base does
            ASSERT_TRUE(WatchAndClose());
        }
        ASSERT_TRUE(Click("Chest Claim"));
        StepSeconds(WindowBase::AnimationDuration + 0.1f);
        EXPECT_EQ(GameState::State().IsSafe(), safe);
        // From outside there are two changes, into safety on opening and out again on closing.
        // From the base the state never differs, so no change is announced.
        EXPECT_EQ(changes, safe ? 0 : 2);
        WalkTo(OffTheChest, 0.1f);
    }
}

TEST_F(Chests, ASlotGivesItsGemsWhenItHasAnyAndOtherwiseItsMoney) {
    struct Case {
        SlotReward slot;
        LootType type;
        int amount;
    };
    // Gems win whenever there are some: {5, 2} gives 2 gems and its 5 money is left out. An empty
    // slot still gives a valid reward, of 0 money.
    const Case cases[] = {{{5, 0}, LootType::Money, 5},
                          {{0, 3}, LootType::Gems, 3},
                          {{5, 2}, LootType::Gems, 2},
                          {{0, 0}, LootType::Money, 0}};
    for (const Case& c : cases) {
        window->_slotRewards[4] = c.slot;
        const WheelReward reward = window->GetReward(4);
        EXPECT_EQ(reward.LootType(), c.type) << c.slot.MoneyAmount << "/" << c.slot.GemsAmount;
        EXPECT_EQ(reward.Amount(), c.amount);
    }
}

TEST_F(Chests, TheWheelTurnsThreeWholeTurnsBackToTheSlotInItsTime) {
    OpenChest();
    RewardedWheel& wheel = *window->_rewardedWheel;
    struct Case {
        int index;
        float angle;     // degrees
        float duration;  // seconds
    };
    // Slots are 45 degrees apart and count back from three full turns: slot 3 stops at -1080 + 135
    // = -945 and slot 7 at -1080 + 315 = -765. Each step in the index adds 0.1 s to the 1.5 s of
    // slot 0.
    for (const Case& c :
         {Case{0, -1080.0f, 1.5f}, Case{3, -945.0f, 1.8f}, Case{7, -765.0f, 2.2f}}) {
        SCOPED_TRACE(c.index);
        // The wheel's stop closes the window: each turn has an opening of its own.
        if (!window->IsShown()) {
            OpenFully(WindowId::ContainerReward);
        }
        // An open window holds the world still. A real spin turns at time scale 1 once its
        // advertisement is closed, so the direct call below gets the same conditions.
        engine().time().SetTimeScale(1.0f, "test");
        int finished = 0;
        const platform::Subscription counting =
            wheel.RotateFinished.Subscribe([&finished] { ++finished; });
        wheel.RotateToIndex(c.index);
        float lowest = 0.0f;
        // Ends 0.05 s before the turn should, so the finished event must not have come yet, while
        // the wheel is already close to its final angle.
        for (float t = 0.0f; t < c.duration - 0.05f; t += FrameTime) {
            Step();
            lowest = std::min(lowest, wheel.Angle());
        }
        EXPECT_EQ(finished, 0);
        // For slot 3 the angle must get below -845. The shortest way to the same position would
        // end at 135 degrees and never come near that.
        EXPECT_LT(lowest, c.angle + 100.0f) << "the angle itself turns, not the shortest way";
        StepSeconds(0.1f);
        EXPECT_EQ(finished, 1);
        EXPECT_FLOAT_EQ(wheel.Angle(), c.angle);

        // The slot turned to stands under the pointer, the highest of all on screen.
        platform::Ui& ui = engine().ui();
        // Positions are compared on screen, which also checks the layout of the slots and not just
        // the angle. Smaller y is higher up, hence the less-than below.
        const auto centre = [&ui](const std::string& name) {
            return ui.ScreenRectOf(*ui.FindElement(name)).center();
        };
        const platform::Vec2 pointer = centre("Chest Wheel Pointer");
        const platform::Vec2 slot = centre("Chest Slot " + std::to_string(c.index));
        EXPECT_NEAR(slot.x, pointer.x, 1.0f);
        for (int other = 0; other < RewardedWheel::SlotCount; ++other) {
            if (other != c.index) {
                EXPECT_LT(slot.y, centre("Chest Slot " + std::to_string(other)).y) << other;
            }
        }
    }
}

TEST_F(Chests, ASpinShowsTheDrawnPrizeThenPaysItOnceWithTheBaseMoney) {
    OpenChest();
    const auto before = Wallet();
    // The prize is already drawn when the window opens. The spin only reveals it, so the sum read
    // here is also what the end of the spin must pay.
    const auto due = Due();
    ASSERT_TRUE(Click("Chest Spin"));
    // The click only asks for a spin. Spun turns true after the advertisement has been watched and
    // closed.
    EXPECT_TRUE(window->SpinRequested());
    EXPECT_FALSE(Enabled(window->_rewardedWheel->_spinButton.get())) << "one spin an opening";
    ASSERT_TRUE(WatchAndClose());
    EXPECT_TRUE(window->Spun());
    EXPECT_FALSE(Enabled(window->_claimButton.get())) << "no claim while the wheel turns";
    EXPECT_EQ(engine().time().TimeScale(), 1.0f);

    // The prize differs from run to run, so the duration and the angle are worked out from the
    // index that was drawn.
    StepSeconds(RewardedWheel::DurationFor(window->RewardIndex()) + 0.1f);
    EXPECT_FLOAT_EQ(window->_rewardedWheel->Angle(),
                    RewardedWheel::AngleFor(window->RewardIndex()));
    EXPECT_EQ(window->phase(), WindowBase::Phase::Closing) << "the wheel's stop closes it";
    StepSeconds(WindowBase::AnimationDuration + 0.1f);
    EXPECT_EQ(Wallet(), Plus(before, due));
    EXPECT_EQ(window->ledger().spins, 1);
}

TEST_F(Chests, AnAdvertisementThatBringsNoRewardLeavesTheSpinOffAndTheClaimStillPays) {
    for (const AdFill fill : {AdFill::FailToLoad, AdFill::CloseEarly}) {
        SCOPED_TRACE(AdFillName(fill));
        Provider().fill = fill;
        OpenChest();
        const auto before = Wallet();
        const auto due = Due();
        ASSERT_TRUE(Click("Chest Spin"));
        // Time for the advertisement to fail or be closed early. The window stays open afterwards,
        // with the claim as the remaining way to be paid.
        StepSeconds(6.0f);
        EXPECT_FALSE(window->Spun());
        EXPECT_FALSE(Enabled(window->_rewardedWheel->_spinButton.get()));
        EXPECT_FALSE(Click("Chest Spin"));
        ASSERT_TRUE(Click("Chest Claim"));
        StepSeconds(WindowBase::AnimationDuration + 0.1f);
        EXPECT_EQ(Wallet(), Plus(before, due));
        // Clears the chest's place, so that OpenChest in the second pass starts with a fresh stand
        // on the next chest.
        WalkTo(OffTheChest, 0.1f);
    }
}

TEST_F(Chests, ARewardThatArrivesAfterTheWindowClosedTurnsNothingAndPaysNothingMore) {
    OpenChest();
    const auto before = Wallet();
    const auto due = Due();
    ASSERT_TRUE(Click("Chest Spin"));
    ASSERT_TRUE(OnScreen());
    // The window closes under the advertisement (the escape key, say), then the reward comes.
    window->Close();
    // Closing pays the full sum without the spin, so the late reward has nothing left to give.
    StepSeconds(WindowBase::AnimationDuration + 0.1f);
    EXPECT_EQ(Wallet(), Plus(before, due));
    ASSERT_TRUE(WatchAndClose());
    // Longer than the longest turn, 2.2 s for slot 7, so a turn wrongly started by the late reward
    // would have ended and shown itself.
    StepSeconds(3.0f);
    EXPECT_FALSE(window->Spun());
    EXPECT_EQ(Wallet(), Plus(before, due));
    EXPECT_EQ(Lines("Reward dropped").size(), 1u);
}
