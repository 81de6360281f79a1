#pragma once

#include <cstdint>
#include <vector>

#include "core/RewardRequester.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Required.h"
#include "ui/windows/WindowBase.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

enum class Abilities : std::int32_t { Capacity = 0, Speed = 1, Health = 2 };

// The abilities shop window: carrying capacity, movement speed and maximum health, raised one
// level at a time for coins. With the player at level L, the next level's value and price are
// entry L + 1 of the ability's tables (entry 0 is never used). Capacity and speed end at the
// last entry of their values table, health one entry earlier.
class AbilitiesUpgradesBehavior : public WindowBase, public RewardRequester {
public:
    // Defines the six button operations, named as the handlers below.
    AbilitiesUpgradesBehavior();

    // set in the scene
    platform::Required<platform::Text> _capacityValueTxt{"_capacityValueTxt"};
    platform::Required<platform::Text> _speedValueTxt{"_speedValueTxt"};
    platform::Required<platform::Text> _healthValueTxt{"_healthValueTxt"};
    platform::Required<platform::Text> _capacityCostTxt{"_capacityCostTxt"};
    platform::Required<platform::Text> _speedCostTxt{"_speedCostTxt"};
    platform::Required<platform::Text> _healthCostTxt{"_healthCostTxt"};
    platform::Required<platform::Button> _buyCapacityBtn{"_buyCapacityBtn"};
    platform::Required<platform::Button> _buySpeedBtn{"_buySpeedBtn"};
    platform::Required<platform::Button> _buyHealthBtn{"_buyHealthBtn"};
    // advertisement buttons; a row without one offers no rewarded level
    platform::Handle<platform::Button> _showAdsCapacityBtn;
    platform::Handle<platform::Button> _showAdsSpeedBtn;
    platform::Handle<platform::Button> _showAdsHealthBtn;
    // capacity: items above the stack's base capacity at that level (a total); health: hit
    // points the level adds; speed: shown as the level
    std::vector<int> _capacityValues;
    std::vector<int> _speedValues;
    std::vector<int> _healthValues;
    // coins per level, at least as long as the values
    std::vector<int> _capacityPrices;
    std::vector<int> _speedPrices;
    std::vector<int> _healthPrices;

    // The price of the next level.
    [[nodiscard]] int _costCapacity() const { return Cost(Abilities::Capacity); }
    [[nodiscard]] int _costSpeed() const { return Cost(Abilities::Speed); }
    [[nodiscard]] int _costHealth() const { return Cost(Abilities::Health); }
    // The player's level of the ability, and whether it has no level above.
    [[nodiscard]] int Level(Abilities ability) const;
    [[nodiscard]] bool IsAtEnd(Abilities ability) const;
    [[nodiscard]] int LastLevel(Abilities ability) const;

    // Redraws the three rows for the player's present levels.
    void RefresShowShop();
    // The player watched the advertisement asked for last: a free level of that ability.
    void RewardedComplete();

    // the shop as a requester of rewarded advertisements: the asked-for row is not at its end
    [[nodiscard]] bool CanTakeReward() const override { return Data && !IsAtEnd(_ability); }
    void TakeReward() override { RewardedComplete(); }

    // bound to the buttons
    void BuyCapacity() { Buy(Abilities::Capacity); }
    void BuySpeed() { Buy(Abilities::Speed); }
    void BuyHealth() { Buy(Abilities::Health); }
    void ShowAdsCapacity() { ShowAds(Abilities::Capacity); }
    void ShowAdsSpeed() { ShowAds(Abilities::Speed); }
    void ShowAdsHealth() { ShowAds(Abilities::Health); }

    static constexpr int RewardedGems = 10;  // with every rewarded level

protected:
    void OnStart() override;
    void OnOpen() override { RefresShowShop(); }
    void OnClose() override {}

private:
    struct Row {
        const std::vector<int>* values;
        const std::vector<int>* prices;
        platform::Text* valueText;
        platform::Text* costText;
        platform::Button* buy;
        platform::Button* ads;
    };
    [[nodiscard]] Row RowOf(Abilities ability) const;
    [[nodiscard]] int Cost(Abilities ability) const;
    // `level` is the one the row offers: the player's level + 1.
    void Show(Abilities ability, int level);
    void Buy(Abilities ability);
    void ShowAds(Abilities ability);
    // Raises the level and applies the next level's value.
    void Raise(Abilities ability);

    Abilities _ability = Abilities::Capacity;
};
