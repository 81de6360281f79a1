#include "fields/ActionFieldUpgradeMine.h"

#include <cmath>
#include <string>

#include "fields/MineLogic.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

void ActionFieldUpgradeMine::OnStart() {
    // Set before the base's start, which prints _cost.
    _cost = Price(0);
    PaymentField::OnStart();
    ShowSpeed();
}

bool ActionFieldUpgradeMine::IsMaxed() const {
    // The last level of the mine's tables is its top: nothing above it to sell.
    return !_mineLogic || _mineLogic->_levelMine + 1 >= _mineLogic->Maxlevel();
}

int ActionFieldUpgradeMine::Price(int index) const {
    if (index < 0 || index >= static_cast<int>(_minePrices.size())) {
        return 0;
    }
    return _minePrices[static_cast<std::size_t>(index)];
}

void ActionFieldUpgradeMine::ShowSpeed() {
    if (_mineLogic) {
        // Appended piece by piece: GCC 12 warns falsely on the chained form.
        std::string text = "+";
        text += std::to_string(std::lround(_mineLogic->SpeedMining()));
        text += " /min";
        _miningSpeedTxt->SetText(text);
    }
}

void ActionFieldUpgradeMine::Complete() {
    MineUpgrade();
}

void ActionFieldUpgradeMine::MineUpgrade() {
    if (_mineLogic) {
        _mineLogic->MineUpgrade();
    }
    _level += 1;
    if (IsMaxed()) {
        _levelTxt->SetText("max");
        gameObject().SetActive(false);
        return;
    }
    _levelTxt->SetText("Level " + std::to_string(_level));
    ShowSpeed();
    _cost = Price(_level);
    ShowCost();
}
