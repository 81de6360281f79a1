#include "fields/PaymentField.h"

#include <algorithm>
#include <string>

#include "audio/SoundManager.h"
#include "core/Coroutines.h"
#include "core/PlayerData.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using Scripts::Infrastructure::Coroutines;

namespace {

void HideFiller(const platform::Handle<platform::Image>& filler) {
    if (filler) {
        filler->SetFillAmount(0.0f);
        filler->gameObject().SetActive(false);
    }
}

}  // namespace

void PaymentField::OnStart() {
    ShowCost();
}

void PaymentField::OnDestroy() {
    Coroutines::StopRoutine(_paymentRoutine);
    _paymentRoutine = {};
}

bool PaymentField::IsPaying() const {
    const Coroutines* runner = Coroutines::Runner();
    return _paymentRoutine && runner != nullptr &&
           runner->scene().routines().IsRunning(_paymentRoutine);
}

void PaymentField::ShowCost() {
    _costValue->SetText(std::to_string(_cost));
}

void PaymentField::PlayerInTrigger(PlayerData& player) {
    if (_paymentRoutine || !AcceptsVisit()) {
        return;
    }
    _playerData = &player;
    _paymentRoutine = Coroutines::StartRoutine(PaymentRoutine(PaymentTerms()));
}

void PaymentField::PlayerOutTrigger() {
    Coroutines::StopRoutine(_paymentRoutine);
    HideFiller(PaymentTerms().filler);
    _paymentRoutine = {};
}

int PaymentField::WalletUnits(const PlayerData& payer, Wallet wallet) const {
    return wallet == Wallet::Gems ? payer.Gems() : payer.Coins();
}

platform::Routine PaymentField::PaymentRoutine(Terms terms) {
    // The routine outlives nothing: it ends as soon as the field or the payer is gone.
    const platform::Handle<PaymentField> self(this);

    if (terms.delayTime > 0.0f && terms.fillingSteps > 0) {
        if (terms.filler) {
            terms.filler->gameObject().SetActive(true);
        }
        // The filler shows the whole steps of the time gone by, and the game clock ends the
        // delay: it lasts as long at 10 frames a second as at 60, where waiting a frame or more
        // per step would stretch it to a frame per step.
        const platform::Time& clock = scene().time();
        const double start = clock.Now();
        const double due = platform::DueAt(start, terms.delayTime);
        const double step = static_cast<double>(terms.delayTime) / terms.fillingSteps;
        for (;;) {
            const bool over = clock.Now() >= due;
            const int shown =
                over ? terms.fillingSteps
                     : std::min(terms.fillingSteps,
                                static_cast<int>((clock.Now() - start) / step + 1e-6) + 1);
            if (terms.filler) {
                terms.filler->SetFillAmount(static_cast<float>(shown) /
                                            static_cast<float>(terms.fillingSteps));
            }
            if (over) {
                break;
            }
            co_await platform::WaitForNextFrame{};
            if (!self) {
                co_return;
            }
        }
        if (terms.filler) {
            terms.filler->gameObject().SetActive(false);
        }
    }

    for (;;) {
        PlayerData* payer = _playerData.get();
        if (payer == nullptr) {
            co_return;
        }
        if (_cost > 0 && WalletUnits(*payer, terms.wallet) >= 1) {
            _cost -= 1;
            if (terms.wallet == Wallet::Gems) {
                payer->Ledger.gemsSpent += 1;
                payer->ChangeGems(-1);
            } else {
                payer->Ledger.coinsSpent += 1;
                payer->ChangeCoins(-1);
            }
            ShowCost();
            if (terms.payCoinsSound) {
                if (auto* sound = Scripts::Audio::SoundManager::Instance()) {
                    sound->PayCoins();
                }
            }
            co_await platform::WaitForSeconds{StepSeconds};
            if (!self) {
                co_return;
            }
            continue;
        }
        if (_cost == 0 && CanComplete()) {
            Complete();
        }
        // Paid off, out of money or a cost below 0: the visit stays stalled until the figure
        // leaves.
        co_return;
    }
}
