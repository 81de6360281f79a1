/*
 * Decides what each finished payment buys: the first opens the mine, later ones raise its level.
 * The base class runs the payment and calls Complete at a cost of 0. A purchase then loads the
 * next price into _cost for the following visit, unless the top level has been reached and the
 * field hides.
 */
#include "fields/ActionFieldMine.h"

#include <string>

#include "fields/MineLogic.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

void ActionFieldMine::OnStart() {
    // Set before the base's start, which prints _cost.
    _cost = Price(0);
    PaymentField::OnStart();
}

// A closed field is never maxed, so the opening can be sold even with no mine set.
bool ActionFieldMine::IsMaxed() const {
    return IsActivate && (!_mineLogic || _mineLogic->_levelMine + 1 >= _mineLogic->Maxlevel());
}

int ActionFieldMine::Price(int index) const {
    if (index < 0 || index >= static_cast<int>(_minePrices.size())) {
        return 0;
    }
    return _minePrices[static_cast<std::size_t>(index)];
}

PaymentField::Terms ActionFieldMine::PaymentTerms() const {
    Terms terms;
    terms.delayTime = _delayTime;
    terms.fillingSteps = FillingSteps;
    terms.filler = _filler;
    return terms;
}

void ActionFieldMine::Complete() {
    MineUpgrade();
}

void ActionFieldMine::MineUpgrade() {
    if (!IsActivate) {
        IsActivate = true;
        if (_mineStock) {
            _mineStock->SetActive(true);
        }
        for (const auto& hidden : {_imageGem, _imageGemUp}) {
            if (hidden) {
                hidden->SetActive(false);
            }
        }
        if (_mineLogic) {
            _mineLogic->ActivateMine();
        }
        _level = 1;
        if (_levelTxt) {
            _levelTxt->gameObject().SetActive(true);
            _levelTxt->SetText("Level 1");
        }
        _cost = Price(1);
        ShowCost();
        return;
    }
    if (_mineLogic) {
        _mineLogic->MineUpgrade();
    }
    _level += 1;
    if (IsMaxed()) {
        gameObject().SetActive(false);
        return;
    }
    if (_levelTxt) {
        _levelTxt->SetText("Level " + std::to_string(_level));
    }
    // With three levels, entry 0 opens the mine and entries 1 and 2 raise it; after that
    // _levelMine is 2, and 2 + 1 >= 3 hides the field.
    _cost = Price(_level);
    ShowCost();
}
