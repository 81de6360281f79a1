/*
 * Plays the real level and checks which analytics events its parts send, when, and how often. The
 * tests act as a player would, by walking, clicking and opening windows, then compare the whole
 * list from Events(), so an extra or doubled event fails as surely as a missing one. That list
 * comes from the current scene's composite and starts with StartGame, without the tutorial's
 * events. The last test covers the start-up check, which works on a thread beside the frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdsScene.h"
#include "analytics/AnalyticsStartupCheck.h"
#include "analytics/LevelCompleteAnalytic.h"
#include "fields/ActionFieldNewZone.h"

using ::testing::ElementsAre;

using Scripts::Analytics::AnalyticsStartupCheck;

class AnalyticsSenders : public AdsScene {
protected:
    // Steps frames until the check has answered (it runs on a thread of its own).
    void WaitFor(const AnalyticsStartupCheck& check) {
        // The limit is in real time, since the other thread does not follow the game's clock.
        // Running out of time is not reported, so callers compare the status afterwards.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (check.status() == AnalyticsStartupCheck::Status::Checking &&
               std::chrono::steady_clock::now() < until) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

TEST_F(AnalyticsSenders, StartGameGoesOnEveryStartOfTheLevelRestartsIncluded) {
    EXPECT_THAT(Events(), ElementsAre("StartGame"));
    scene().Reload();
    Step(2);
    EXPECT_THAT(Events(), ElementsAre("StartGame")) << "a new composite for the new scene";
    // The log belongs to the engine and outlives the scene, so it holds the lines of both starts
    // while the new composite knows only its own.
    EXPECT_EQ(engine().log().Count("ANALYTICS: StartGame"), 2u);
}

TEST_F(AnalyticsSenders, OpeningAZoneRaisesActivatedOffersAnInterstitialAndReportsTheZone) {
    StepSeconds(31.0f);
    auto fields = scene().FindObjectsOfType<ActionFieldNewZone>();
    ASSERT_EQ(fields.size(), 2u);
    // The handlers write into this by reference, so it is declared before the subscriptions and
    // outlives them.
    std::vector<std::string> order;
    std::vector<platform::Subscription> kept;
    for (ActionFieldNewZone* field : fields) {
        kept.push_back(field->Activated.Subscribe([this, &order] {
            // Notes the counters as they stand when Activated is raised. For the first zone they
            // are still the old ones, with StartGame as the one event, which proves that the offer
            // and the report come after the signal.
            order.push_back("Activated, interstitials asked " +
                            std::to_string(Ads().counts().interstitialsAsked) + ", events " +
                            std::to_string(Events().size()));
        }));
    }
    data->ChangeGems(1000);
    // The level may have asked for interstitials already, so the checks below count from here.
    const int asked = Ads().counts().interstitialsAsked;
    WalkTo({32.0f, 0.0f, 15.0f}, 8.0f);
    ASSERT_TRUE(WatchAndClose()) << "the first opening is past the interval: one shows";
    WalkTo({0.0f, 0.0f, 47.0f}, 8.0f);
    EXPECT_FALSE(OnScreen()) << "the second comes too soon after the first";
    EXPECT_THAT(
        order,
        ElementsAre("Activated, interstitials asked " + std::to_string(asked) + ", events 1",
                    "Activated, interstitials asked " + std::to_string(asked + 1) + ", events 2"));
    EXPECT_THAT(Events(), ElementsAre("StartGame", "OpenZone2", "OpenZone3"));
    // The second opening counts as asked although nothing was shown: the controller counts the
    // request, not the display.
    EXPECT_EQ(Ads().counts().interstitialsAsked, asked + 2);
}

TEST_F(AnalyticsSenders, BuyingAndUpgradingForCoinsReportsEachOnce) {
    data->ChangeCoins(10000);
    OpenFully(WindowId::GunShop);
    ASSERT_TRUE(Click("Gun Shotgun Buy"));
    ASSERT_TRUE(Click("Gun SMG Rifle Buy"));
    ASSERT_TRUE(Click("Gun SMG Rifle Upgrade"));
    ASSERT_TRUE(Click("Gun Pistol Upgrade"));
    windows->Close(WindowId::GunShop);
    StepSeconds(0.5f);
    OpenFully(WindowId::AbilityShop);
    ASSERT_TRUE(Click("Ability Capacity Buy"));
    ASSERT_TRUE(Click("Ability Health Buy"));
    EXPECT_THAT(Events(), ElementsAre("StartGame", "BuyShotgun", "BuyRifle", "UpgradeRifle",
                                      "UpgradePistol", "UpgradeCapacity", "UpgradeHealth"));
    // A refused purchase reports nothing.
    data->ChangeCoins(-data->Coins());
    // The balance was just taken down by its own amount, to zero, so this click fails and the list
    // stays at StartGame and the six purchases.
    EXPECT_FALSE(Click("Ability Speed Buy"));
    EXPECT_EQ(Events().size(), 7u);
}

TEST_F(AnalyticsSenders, TheEndOfLevelScreenReportsTheLevelCompleteWhenItComesUp) {
    platform::GameObject* screen = scene().Find("End Screen");
    ASSERT_NE(screen, nullptr);
    // Gives a reporter that did not wait for its screen the time to send too early.
    StepSeconds(1.0f);
    EXPECT_THAT(Events(), ElementsAre("StartGame"));
    screen->SetActive(true);  // as the boss's death does
    Step();
    EXPECT_THAT(Events(), ElementsAre("StartGame", "Level1Complete"));
}

TEST_F(AnalyticsSenders, TheLevelCompleteReporterSendsOnceWhenItsObjectFirstShows) {
    platform::GameObject& screen = scene().CreateObject("Some Screen");
    screen.AddComponent<Scripts::Analytics::LevelCompleteAnalytic>();
    // Hidden before the first frame, so the component has not had a frame in view until the object
    // is shown below.
    screen.SetActive(false);
    StepSeconds(1.0f);
    EXPECT_THAT(Events(), ElementsAre("StartGame"));
    screen.SetActive(true);
    Step();
    // Hiding and showing again must not send a second event; the list would then end in two
    // Level1Complete.
    screen.SetActive(false);
    screen.SetActive(true);
    Step();
    EXPECT_THAT(Events(), ElementsAre("StartGame", "Level1Complete"));
}

TEST_F(AnalyticsSenders, TheStartUpCheckReportsAnUnusableDestinationWithoutHoldingUpEvents) {
    auto* check = scene().FindObjectOfType<AnalyticsStartupCheck>();
    ASSERT_NE(check, nullptr);
    WaitFor(*check);
    EXPECT_EQ(check->status(), AnalyticsStartupCheck::Status::Ready)
        << "no event log and no collector: nothing can be wrong";

    ExpectErrors();
    const auto blocker = std::filesystem::temp_directory_path() / "redoubt-startup-check-blocker";
    // The path is the same in each run, so whatever an earlier one left there goes first.
    std::filesystem::remove_all(blocker);
    { std::ofstream(blocker) << "a file where the folder should be"; }
    // Set before the reload, because the level builds its event log anew from this setting.
    context_.outside().eventLogFolder = blocker.string();
    scene().Reload();
    Step();
    // The reload replaced the scene's objects, so the earlier pointer must not be used any more.
    check = scene().FindObjectOfType<AnalyticsStartupCheck>();
    // Compared before waiting for the check, to show that the event does not depend on its answer.
    EXPECT_THAT(Events(), ElementsAre("StartGame")) << "sent before the check is done";
    WaitFor(*check);
    EXPECT_EQ(check->status(), AnalyticsStartupCheck::Status::Failed);
    EXPECT_TRUE(engine().log().Contains("Analytics start-up check failed: the event log " +
                                        (blocker / "events.jsonl").string() +
                                        " cannot be written"));
    std::filesystem::remove_all(blocker);
}
