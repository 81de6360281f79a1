#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Scripts::Analytics {

// The progress events the game reports. An event is only its name: the name sent out is the
// value's name exactly as written here. Values are stable: the collector keys on them too.
enum class GameAnalyticsEvents : std::int32_t {
    StartGame = 0,
    StartTutorial = 1,
    TutorTakeStartMoney = 2,
    TutorCreateTurret = 3,
    TutorGetAmmo = 4,
    TutorDeliveryAmmo = 5,
    TutorCollectMoney = 6,
    TutorSlain1 = 7,
    TutorSlain2 = 8,
    TutorSlain4 = 9,
    TutorSlain10 = 10,
    TutorCoinsCollected10 = 11,
    TutorCoinsCollected20 = 12,
    TutorCoinsCollected50 = 13,
    TutorCoinsCollected100 = 14,
    TutorCreateSecondTurret = 15,
    TutorFight = 16,
    TutorUpgradeGun = 17,
    TutorUpgradeSkill = 18,
    TutorialCreateMine = 19,
    CreateMine = 20,
    OpenZone2 = 21,
    OpenZone3 = 22,
    Level1Complete = 23,
    BuyShotgun = 24,
    BuyRifle = 25,
    UpgradePistol = 26,
    UpgradeShotgun = 27,
    UpgradeRifle = 28,
    UpgradeCapacity = 29,
    UpgradeSpeed = 30,
    UpgradeHealth = 31,
    RewardedBuyShotgun = 32,
    RewardedBuyRifle = 33,
    RewardedUpgradePistol = 34,
    RewardedUpgradeShotgun = 35,
    RewardedUpgradeRifle = 36,
    RewardedUpgradeCapacity = 37,
    RewardedUpgradeSpeed = 38,
    RewardedUpgradeHealth = 39,
};

inline constexpr int GameAnalyticsEventCount = 40;

// The event's name as sent ("BuyShotgun"); "Unknown" for a value outside the table.
[[nodiscard]] std::string_view EventName(GameAnalyticsEvents analytics);
// The event of that name, if there is one.
[[nodiscard]] std::optional<GameAnalyticsEvents> EventNamed(std::string_view name);

}  // namespace Scripts::Analytics
