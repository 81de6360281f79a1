#include "fields/ActionFieldNewZone.h"

#include "platform/scene/GameObject.h"

PaymentField::Terms ActionFieldNewZone::PaymentTerms() const {
    Terms terms;
    terms.wallet = Wallet::Gems;
    terms.delayTime = _delayTime;
    terms.fillingSteps = FillingSteps;
    terms.filler = _filler;
    terms.payCoinsSound = false;
    return terms;
}

void ActionFieldNewZone::Complete() {
    isSold = true;
    _backgroundImg->SetActive(false);
    OpenNextZone();
}

void ActionFieldNewZone::OpenNextZone() {
    if (_nextZoneBarrier) {
        _nextZoneBarrier->SetActive(false);
    }
    Activated.Raise();
    gameObject().SetActive(false);
}
