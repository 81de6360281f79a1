/*
 * Supplies the gem payment terms to PaymentField and, on completion, opens the zone in a fixed
 * order: barrier down, Activated raised, interstitial offered, analytics sent, field switched off.
 */
#include "fields/ActionFieldNewZone.h"

#include "ads/AdsController.h"
#include "analytics/IGameAnalytics.h"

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
    // Set before Activated is raised, so listeners already see IsCompleted as true and
    // AcceptsVisit refuses another visit.
    isSold = true;
    _backgroundImg->SetActive(false);
    OpenNextZone();
}

void ActionFieldNewZone::OpenNextZone() {
    if (_nextZoneBarrier) {
        _nextZoneBarrier->SetActive(false);
    }
    Activated.Raise();
    // Without an ads controller the zone still opens, only with no interstitial.
    if (AdsController* ads = AdsController::Instance()) {
        ads->ShowInterstitial();
    }
    CheckZone();
    gameObject().SetActive(false);
}

void ActionFieldNewZone::CheckZone() const {
    using Scripts::Analytics::GameAnalyticsEvents;
    if (_currentZone == 1) {
        Scripts::Analytics::Send(GameAnalyticsEvents::OpenZone2);
    } else if (_currentZone == 2) {
        Scripts::Analytics::Send(GameAnalyticsEvents::OpenZone3);
    }
}
