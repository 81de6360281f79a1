#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ads/AdProvider.h"
#include "ads/AdsController.h"
#include "ads/AdsMediation.h"
#include "analytics/CompositeAnalytics.h"
#include "core/AllServices.h"
#include "core/RewardRequester.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "windows/ShopScene.h"

// Stands in for the chest window: counts the rewards it takes and can refuse them.
class RewardTaker : public platform::Component, public RewardRequester {
public:
    [[nodiscard]] bool CanTakeReward() const override { return canTake; }
    void TakeReward() override { ++rewards; }
    bool canTake = true;
    int rewards = 0;
};

// The real level with its advertisements answering as each test asks.
class AdsScene : public ShopScene {
protected:
    void SetUp() override {
        ShopScene::SetUp();
        Provider().fill = AdFill::Fill;
    }

    AdsController& Ads() { return *AdsController::Instance(); }
    AdProvider& Provider() { return AdsMediation::Instance()->Provider(); }

    RewardTaker& Wheel() {
        return scene().CreateObject("Wheel Stand-in").AddComponent<RewardTaker>();
    }

    // The figure steps out of the base and back in.
    void EnterBase() {
        Scripts::Infrastructure::GameState::State().SetIsSafe(false);
        Scripts::Infrastructure::GameState::State().SetIsSafe(true);
        Step();
    }

    // Waits for the shown advertisement's close control and taps it as a player would; false
    // when none showed up within `seconds`.
    bool WatchAndClose(float seconds = 10.0f) {
        for (float waited = 0.0f; waited < seconds; waited += FrameTime) {
            if (Provider().CloseOffered()) {
                return Click("Advertisement Close");
            }
            Step();
        }
        return false;
    }

    [[nodiscard]] bool OnScreen() { return Provider().phase() == AdProvider::Phase::Showing; }

    // The log's lines that begin with `prefix`, oldest first.
    std::vector<std::string> Lines(std::string_view prefix) {
        std::vector<std::string> found;
        for (const auto& line : engine().log().Lines()) {
            if (line.text.rfind(prefix, 0) == 0) {
                found.push_back(line.text);
            }
        }
        return found;
    }

    // Event names reported so far, oldest first, without the tutorial's progress, which the
    // level's tutorial reports beside them.
    std::vector<std::string> Events() {
        std::vector<std::string> names;
        auto* composite = dynamic_cast<Scripts::Analytics::CompositeAnalytics*>(
            Scripts::Infrastructure::AllServices::Instance()
                .Single<Scripts::Analytics::IGameAnalytics>());
        using Scripts::Analytics::GameAnalyticsEvents;
        for (const auto& delivery : composite->History()) {
            const bool tutorial = delivery.event >= GameAnalyticsEvents::StartTutorial &&
                                  delivery.event <= GameAnalyticsEvents::TutorialCreateMine;
            if (!tutorial) {
                names.emplace_back(Scripts::Analytics::EventName(delivery.event));
            }
        }
        return names;
    }
};
