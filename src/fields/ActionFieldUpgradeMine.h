#pragma once

#include <vector>

#include "fields/PaymentField.h"
#include "platform/core/Object.h"
#include "platform/scene/Required.h"

class MineLogic;

namespace platform {
class Text;
}

// Sells a gem mine's next level for coins, one level per payment, and shows the level and the
// production speed. The first upgrade costs _minePrices[0], each later one from shown level L
// costs _minePrices[L]. At the top level the field hides itself.
class ActionFieldUpgradeMine : public PaymentField {
public:
    // set in the scene
    std::vector<int> _minePrices;
    platform::Required<platform::Text> _miningSpeedTxt{"_miningSpeedTxt"};
    platform::Required<platform::Text> _levelTxt{"_levelTxt"};
    platform::Required<MineLogic> _mineLogic{"_mineLogic"};

    int _level = 1;  // shown to the player: the mine's level + 1

    // The mine has no level left to sell.
    [[nodiscard]] bool IsMaxed() const;
    [[nodiscard]] bool IsCompleted() const override { return IsMaxed(); }

protected:
    void OnStart() override;
    [[nodiscard]] Terms PaymentTerms() const override { return {}; }
    [[nodiscard]] bool AcceptsVisit() override { return !IsMaxed(); }
    void Complete() override;

private:
    void MineUpgrade();
    void ShowSpeed();
    [[nodiscard]] int Price(int index) const;
};
