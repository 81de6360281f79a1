#pragma once

#include "fields/ActionField.h"
#include "platform/core/Object.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Required.h"

class PlayerData;

namespace platform {
class Image;
class Text;
}  // namespace platform

// A field that sells something: while the figure stands on it, it takes one unit of the wallet
// every 0.02 s, counts the remaining cost down on its label, and does its job when the cost
// reaches 0. Leaving stops the payment and keeps what was paid. A visit that ran out of money
// stays stalled, taking nothing new, until the figure steps off and on again.
//
// The routine runs on the process-wide runner, not on the field, so hiding the field does not
// stop it. The fields differ only in their terms (below), their guard on entering and their
// completion.
class PaymentField : public ActionField {
public:
    static constexpr float StepSeconds = 0.02f;  // between two units paid

    enum class Wallet { Coins, Gems };

    // set in the scene
    int _cost = 0;                                                // remaining; kept between visits
    platform::Required<platform::Text> _costValue{"_costValue"};  // shows _cost

    void PlayerInTrigger(PlayerData& player) override;
    void PlayerOutTrigger() override;

    [[nodiscard]] int Cost() const { return _cost; }
    // Set from entering until leaving, also while stalled.
    [[nodiscard]] bool HasVisit() const { return static_cast<bool>(_paymentRoutine); }
    [[nodiscard]] virtual bool IsCompleted() const { return false; }
    // The payment routine runs: filling or taking units. A visit that is not paying is stalled.
    [[nodiscard]] bool IsPaying() const;

protected:
    struct Terms {
        Wallet wallet = Wallet::Coins;
        // A filler fills over `delayTime` seconds in `fillingSteps` steps before anything is paid;
        // none when either is 0.
        float delayTime = 0.0f;
        int fillingSteps = 0;
        platform::Handle<platform::Image> filler;
        bool payCoinsSound = true;  // the coin sound for every unit paid
    };

    [[nodiscard]] virtual Terms PaymentTerms() const = 0;
    // The field's own guard, after the running-visit test: false leaves the visit alone.
    [[nodiscard]] virtual bool AcceptsVisit() { return true; }
    // Asked once the cost is 0; false ends the routine without completing.
    [[nodiscard]] virtual bool CanComplete() const { return true; }
    virtual void Complete() = 0;

    void ShowCost();
    // The figure of the present or last visit, while it exists.
    [[nodiscard]] PlayerData* Payer() const { return _playerData.get(); }

    void OnStart() override;
    void OnDestroy() override;

private:
    platform::Routine PaymentRoutine(Terms terms);
    [[nodiscard]] int WalletUnits(const PlayerData& payer, Wallet wallet) const;

    platform::Handle<PlayerData> _playerData;
    platform::RoutineHandle _paymentRoutine;
};
