/*
 * Checks when advertisements may appear and who gets paid for them, by stepping a scene through
 * game time and reading counters, log lines and the time scale. Interstitials depend on a timer
 * that runs on game time; rewarded ones on a pending request that must still match when the result
 * comes in. Most tests follow the same path: ask, let the provider answer, close, then check that
 * the world runs again and nothing is left pending.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsScene.h"
#include "audio/SoundManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"

using ::testing::ElementsAre;

namespace {

// Expects a line that starts with the prefix, which is cut off by length alone; std::stod throws
// if no number follows.
double Number(const std::string& line, const std::string& prefix) {
    return std::stod(line.substr(prefix.size()));
}

constexpr const char* NotReady = "Isn ready, current time: ";

}  // namespace

TEST_F(AdsScene, AnInterstitialAtABaseEntryAfterThirtySecondsThenNotUntilTheIntervalHasRun) {
    // The timer starts at 30, so 31 s of play bring it to about 61, enough for an interstitial;
    // the next test shows that about 50 is still too early.
    StepSeconds(31.0f);
    EnterBase();
    EXPECT_TRUE(OnScreen()) << "30 s after launch the first one is due";
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_EQ(engine().time().TimeScaleOwner(), AdsController::TimeScaleOwner);
    EXPECT_EQ(Lines("Show Ads in base").size(), 1u);
    ASSERT_TRUE(WatchAndClose());
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(OnScreen());

    StepSeconds(10.0f);
    EnterBase();
    EXPECT_FALSE(OnScreen());
    const std::vector<std::string> early = Lines(NotReady);
    ASSERT_EQ(early.size(), 1u);
    // About 10, not 71: the timer began again with the interstitial just shown.
    EXPECT_NEAR(Number(early.back(), NotReady), 10.0, 0.1);
    EXPECT_EQ(Lines("Show Ads in base").size(), 2u) << "written whether or not one showed";
    EXPECT_EQ(Ads().counts().interstitialsShown, 1);
}

// Closing the shop asks for an interstitial as well, which is what writes the log lines checked
// here. Had the 60 s under the window counted, the timer would stand near 110 and the
// advertisement would show.
TEST_F(AdsScene, TheIntervalCountsGameTimeNotTheMinuteAWindowHeldTheWorldStill) {
    StepSeconds(20.0f);
    OpenFully(WindowId::GunShop);
    StepSeconds(60.0f);
    windows->Close(WindowId::GunShop);
    Step();
    EXPECT_FALSE(OnScreen());
    const std::vector<std::string> early = Lines(NotReady);
    ASSERT_EQ(early.size(), 1u);
    EXPECT_NEAR(Number(early.back(), NotReady), 50.3, 0.2) << "30 at the start and 20 s of play";
    EXPECT_EQ(Lines("Show ads").size(), 1u);
}

TEST_F(AdsScene, ASecondInterstitialWhileOneIsOnScreenIsNotStacked) {
    StepSeconds(31.0f);
    Ads().ShowInterstitial();
    Step();
    ASSERT_TRUE(OnScreen());
    Ads().ShowInterstitial();
    EnterBase();
    Step();
    EXPECT_EQ(Ads().counts().interstitialsShown, 1);
    // One line from the direct call and one from the base entry, both made while the first
    // advertisement was up.
    EXPECT_EQ(Lines("Advertisement already on screen").size(), 2u);
    ASSERT_TRUE(WatchAndClose());
    Step(5);
    EXPECT_FALSE(OnScreen()) << "nothing queued behind the first";
    EXPECT_EQ(TimeScale(), 1.0f);
}

// Runs the four provider answers through one scene, so the log, the timer and the requester are
// set afresh for each case.
TEST_F(AdsScene, EveryProviderAnswerLeavesTheGameRunningAndRewardsOnlyAWatchedOne) {
    struct Case {
        AdFill fill;
        int rewards;            // the requester's
        const char* afterward;  // a log line the end writes
        float seconds;          // to wait for the end
    };
    // The waits outlast the provider's answer: 31 s, for instance, passes the 30 s bound on an
    // advertisement that never closes.
    const Case cases[] = {
        {AdFill::Fill, 1, "User reward earned", 6.0f},
        {AdFill::FailToLoad, 0, "Rewarded failed to load: no advertisement to show", 0.5f},
        {AdFill::CloseEarly, 0, "User are not rewarded", 3.0f},
        {AdFill::NeverClose, 0, "Advertisement still on screen after 30 s: ended without a reward",
         31.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(AdFillName(c.fill));
        engine().log().Clear();
        Provider().fill = c.fill;
        // Set above the largest bound checked below, 31.1, so a timer that was not restarted fails
        // the check in all four cases.
        Ads()._currentTime = 45.0f;
        RewardTaker& wheel = Wheel();
        OpenFully(WindowId::GunShop);  // the world is frozen under the window
        ASSERT_NE(Ads().ShowRewardWheel(wheel), 0u);
        StepSeconds(c.seconds);
        if (c.fill == AdFill::Fill) {
            EXPECT_TRUE(OnScreen()) << "up until the player closes it";
            ASSERT_TRUE(Click("Advertisement Close"));
        }
        Step();
        EXPECT_FALSE(OnScreen());
        EXPECT_EQ(wheel.rewards, c.rewards);
        EXPECT_TRUE(engine().log().Contains(c.afterward));
        EXPECT_EQ(TimeScale(), 1.0f) << "the world runs again, window or not";
        EXPECT_EQ(Ads().Pending(), 0u);
        EXPECT_LT(Ads()._currentTime, c.seconds + 0.1f) << "the interval starts again";
        windows->Close(WindowId::GunShop);
        StepSeconds(0.5f);
        scene().Destroy(wheel.gameObject());
    }
}

// The gun panel asks first and fails, then the wheel asks and succeeds. A request left over from
// the panel would show up as a pistol upgrade.
TEST_F(AdsScene, AFailedGunAdvertisementLeavesNothingForTheNextRewardToFind) {
    OpenFully(WindowId::GunShop);
    Provider().fill = AdFill::FailToLoad;
    ASSERT_TRUE(Click("Gun Pistol Reward"));
    Step();
    EXPECT_EQ(Ads().Pending(), 0u) << "a failure clears the request";

    Provider().fill = AdFill::Fill;
    RewardTaker& wheel = Wheel();
    Ads().ShowRewardWheel(wheel);
    ASSERT_TRUE(WatchAndClose());
    EXPECT_EQ(wheel.rewards, 1) << "the reward goes to the one that asked";
    EXPECT_EQ(Gun(0).Data().IndexUpgrade(), 0) << "and not to the old gun panel";
}

TEST_F(AdsScene, ARewardReachesOnlyALiveRequesterThatCanStillTakeIt) {
    struct Case {
        const char* name;
        bool gone;
        bool canTake;
        const char* dropped;
    };
    const Case cases[] = {
        {"taken", false, true, nullptr},
        {"requester gone", true, true,
         "Reward dropped: ContainerRewardWindow 'Wheel Stand-in' is gone"},
        {"nothing to gain", false, false,
         "Reward dropped: ContainerRewardWindow 'Wheel Stand-in' cannot take it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RewardTaker& wheel = Wheel();
        wheel.canTake = c.canTake;
        // The counter runs on across the cases, so the checks compare against its value before
        // this request.
        const int delivered = Ads().counts().delivered;
        Ads().ShowRewardWheel(wheel);
        // Gives the advertisement time to come up, so the requester disappears during it and not
        // before.
        StepSeconds(1.0f);
        if (c.gone) {
            scene().Destroy(wheel.gameObject());  // the level goes on under the advertisement
        }
        ASSERT_TRUE(WatchAndClose());
        if (c.dropped != nullptr) {
            EXPECT_TRUE(engine().log().Contains(c.dropped));
            EXPECT_EQ(Ads().counts().delivered, delivered);
        } else {
            EXPECT_EQ(wheel.rewards, 1);
            EXPECT_EQ(Ads().counts().delivered, delivered + 1);
        }
        // In the "requester gone" case the wheel was destroyed above and must not be touched
        // again.
        if (!c.gone) {
            scene().Destroy(wheel.gameObject());
        }
        Step();
    }
}

TEST_F(AdsScene, ARewardEarnedForAReplacedRequestGoesToNobody) {
    RewardTaker& first = Wheel();
    RewardTaker& second = Wheel();
    const AdRequestId old = Ads().ShowRewardWheel(first);
    ASSERT_TRUE(WatchAndClose());
    const AdRequestId now = Ads().ShowRewardWheel(second);
    ASSERT_GT(now, old);
    // The first request has already been paid, and its id no longer matches the pending one, so
    // this report must neither pay again nor clear the second request.
    Ads().RewardedCompleted(old);  // a late report of the first advertisement
    EXPECT_EQ(first.rewards + second.rewards, 1) << "only the first, once";
    EXPECT_EQ(Ads().Pending(), now) << "the live request is untouched";
    ASSERT_TRUE(WatchAndClose());
    EXPECT_EQ(second.rewards, 1);
}

// The advertisement stands in for the price: the level rises from 0 to 1 and coins stay the same,
// while 10 gems come on top.
TEST_F(AdsScene, ARewardedGunUpgradeReportsThePlainThenTheRewardedEventAndTenGems) {
    OpenFully(WindowId::GunShop);
    const int coins = data->Coins();
    ASSERT_TRUE(Click("Gun Pistol Reward"));
    Step();
    EXPECT_TRUE(OnScreen());
    ASSERT_TRUE(WatchAndClose());
    EXPECT_EQ(Gun(0).Data().IndexUpgrade(), 1);
    EXPECT_EQ(data->Gems(), 10);
    EXPECT_EQ(data->Coins(), coins);
    EXPECT_THAT(Events(), ElementsAre("StartGame", "UpgradePistol", "RewardedUpgradePistol"));
    EXPECT_EQ(windows->Top(), guns) << "the shop is still open";
    EXPECT_EQ(TimeScale(), 1.0f) << "yet the world runs";
}

TEST_F(AdsScene, ARewardedBuyAndARewardedAbilityLevelReportTheirEvents) {
    OpenFully(WindowId::GunShop);
    ASSERT_TRUE(Click("Gun Shotgun Reward"));
    ASSERT_TRUE(WatchAndClose());
    EXPECT_EQ(Gun(1).State(), GunState::Selected);
    windows->Close(WindowId::GunShop);
    StepSeconds(0.5f);
    Provider().fill = AdFill::Fill;
    OpenFully(WindowId::AbilityShop);
    ASSERT_TRUE(Click("Ability Speed Reward"));
    ASSERT_TRUE(WatchAndClose());
    EXPECT_EQ(data->Speed(), 1);
    // Ten gems for the shotgun and ten for the ability.
    EXPECT_EQ(data->Gems(), 20);
    // The order is part of the check. The gun reports a plain event before its rewarded one; the
    // ability level reports just the rewarded one.
    EXPECT_THAT(Events(), ElementsAre("StartGame", "BuyShotgun", "RewardedBuyShotgun",
                                      "RewardedUpgradeSpeed"));
}

// The key is held for one step and released on the next, so a full press happens while the
// advertisement covers the shop. The reward must still arrive afterwards.
TEST_F(AdsScene, EscapeUnderARewardedAdvertisementLeavesTheShopOpen) {
    OpenFully(WindowId::GunShop);
    ASSERT_TRUE(Click("Gun Pistol Reward"));
    Step();
    ASSERT_TRUE(OnScreen());
    engine().input().SetKey(platform::Key::Escape, true);
    Step();
    engine().input().SetKey(platform::Key::Escape, false);
    Step();
    EXPECT_EQ(windows->Top(), guns);
    ASSERT_TRUE(WatchAndClose());
    EXPECT_EQ(Gun(0).Data().IndexUpgrade(), 1);
}

// Pausing the music and muting the audio are separate states. Were the pause done through the
// mute, closing the advertisement would also undo the player's choice.
TEST_F(AdsScene, TheAdvertisementsPauseLeavesThePlayersOwnMuteAlone) {
    auto* sound = Scripts::Audio::SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    engine().audio().SetMuted(true);  // the M key
    StepSeconds(31.0f);
    EnterBase();
    ASSERT_TRUE(OnScreen());
    EXPECT_TRUE(sound->_backMusic->IsPaused());
    ASSERT_TRUE(WatchAndClose());
    EXPECT_FALSE(sound->_backMusic->IsPaused()) << "the music the advertisement paused goes on";
    EXPECT_TRUE(engine().audio().IsMuted()) << "and the player's mute stays";
}

// Reloads the scene in the middle of an advertisement: the controller must survive with its timer
// and request, although the requester does not.
TEST_F(AdsScene, TheTimerAndThePendingRequestOutliveARestart) {
    AdsController* policy = &Ads();
    StepSeconds(10.0f);
    RewardTaker& wheel = Wheel();
    Provider().fill = AdFill::NeverClose;
    const AdRequestId id = Ads().ShowRewardWheel(wheel);
    Step();
    // Around 40 by now, from 30 at the start and 10 s of play, which is far enough from 30 to
    // reveal a restarted timer.
    const float timer = Ads()._currentTime;
    scene().Reload();
    Step();
    Find();
    EXPECT_EQ(&Ads(), policy) << "the first instance stays; the reloaded copy removed itself";
    EXPECT_NEAR(Ads()._currentTime, timer, 0.05f) << "not started again from 30";
    EXPECT_EQ(Ads().Pending(), id);
    EXPECT_EQ(scene().FindObjectsOfType<AdsController>().size(), 1u);
    // Game time stands still under the advertisement, so the 30 s bound can run out here only if
    // it is counted in unscaled time.
    StepSeconds(31.0f);
    EXPECT_FALSE(OnScreen()) << "ended by the bound, on unscaled time";
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(Ads().Pending(), 0u) << "the requester went with the old scene; nothing to give";
}
