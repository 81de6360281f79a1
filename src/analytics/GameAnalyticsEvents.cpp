/*
 * Translates between event values and their names through one table indexed by value.
 */
#include "analytics/GameAnalyticsEvents.h"

#include <array>

namespace Scripts::Analytics {

namespace {

// Order must follow the enum: BuyShotgun is 24, so its name is at index 24. Too many names do not
// compile, but too few leave empty ones at the end.
constexpr std::array<std::string_view, GameAnalyticsEventCount> Names{
    "StartGame",
    "StartTutorial",
    "TutorTakeStartMoney",
    "TutorCreateTurret",
    "TutorGetAmmo",
    "TutorDeliveryAmmo",
    "TutorCollectMoney",
    "TutorSlain1",
    "TutorSlain2",
    "TutorSlain4",
    "TutorSlain10",
    "TutorCoinsCollected10",
    "TutorCoinsCollected20",
    "TutorCoinsCollected50",
    "TutorCoinsCollected100",
    "TutorCreateSecondTurret",
    "TutorFight",
    "TutorUpgradeGun",
    "TutorUpgradeSkill",
    "TutorialCreateMine",
    "CreateMine",
    "OpenZone2",
    "OpenZone3",
    "Level1Complete",
    "BuyShotgun",
    "BuyRifle",
    "UpgradePistol",
    "UpgradeShotgun",
    "UpgradeRifle",
    "UpgradeCapacity",
    "UpgradeSpeed",
    "UpgradeHealth",
    "RewardedBuyShotgun",
    "RewardedBuyRifle",
    "RewardedUpgradePistol",
    "RewardedUpgradeShotgun",
    "RewardedUpgradeRifle",
    "RewardedUpgradeCapacity",
    "RewardedUpgradeSpeed",
    "RewardedUpgradeHealth",
};

}  // namespace

// The view points at static text, so it stays valid. Values such as -1 or 40 give "Unknown".
std::string_view EventName(GameAnalyticsEvents analytics) {
    const auto index = static_cast<std::int32_t>(analytics);
    if (index < 0 || index >= GameAnalyticsEventCount) {
        return "Unknown";
    }
    return Names[static_cast<std::size_t>(index)];
}

// Needs an exact match, case included; "Unknown" is not in the table and gives nothing.
std::optional<GameAnalyticsEvents> EventNamed(std::string_view name) {
    for (std::size_t i = 0; i < Names.size(); ++i) {
        if (Names[i] == name) {
            return static_cast<GameAnalyticsEvents>(i);
        }
    }
    return std::nullopt;
}

}  // namespace Scripts::Analytics
