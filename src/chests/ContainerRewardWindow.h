#pragma once

#include <optional>
#include <vector>

#include "core/RewardRequester.h"
#include "chests/SlotReward.h"
#include "chests/WheelReward.h"
#include "platform/core/Object.h"
#include "platform/scene/Required.h"
#include "ui/windows/WindowBase.h"

class RewardedWheel;
class WheelSlot;

namespace platform {
class Button;
class Text;
}  // namespace platform

// The chest's reward window: a base amount of coins and a wheel of prizes. The prize is drawn
// when the window opens and paid with the base amount when it has closed, whether the player
// claimed at once or spun the wheel first; the spin, bought with a rewarded advertisement, only
// shows it. Each opening pays once, however often it is closed, and closing gives the zone back
// the state it had before the window opened.
class ContainerRewardWindow : public WindowBase, public RewardRequester {
public:
    static constexpr const char* TimeScaleOwner = "chest wheel";

    // Binds the claim button's operation "Claim".
    ContainerRewardWindow();

    // set in the scene
    int _moneyAmount = 10;  // coins paid on every close, >= 0
    platform::Required<platform::Text> _moneyAmountLabel{"_moneyAmountLabel"};
    platform::Required<platform::Button> _claimButton{"_claimButton"};
    std::vector<platform::Handle<WheelSlot>> _slots;  // in index order
    platform::Required<RewardedWheel> _rewardedWheel{"_rewardedWheel"};
    std::vector<SlotReward> _slotRewards;  // one per slot, at least as many as _slots

    // The spin's advertisement earned its reward: the wheel turns to the drawn slot.
    void RewardedComplete();

    // a spin's reward is taken only while the window is open, for a request of this opening,
    // and only once
    [[nodiscard]] bool CanTakeReward() const override;
    void TakeReward() override { RewardedComplete(); }

    // The prize of slot `index`: its gems when it has any, else its money.
    [[nodiscard]] WheelReward GetReward(int index) const;

    // for the dump and tests
    [[nodiscard]] int RewardIndex() const { return _rewardIndex; }
    [[nodiscard]] const std::optional<WheelReward>& Prize() const { return _wheelReward; }
    [[nodiscard]] bool SpinRequested() const { return _spinRequested; }
    [[nodiscard]] AdRequestId SpinRequest() const { return _spinRequest; }
    [[nodiscard]] bool Spun() const { return _spun; }
    // what the chests have paid so far in this scene
    struct Ledger {
        int openings = 0;
        int spins = 0;  // rewards that turned the wheel
        int coins = 0;
        int gems = 0;
        int lastCoins = 0;  // of the last payout
        int lastGems = 0;
    };
    [[nodiscard]] const Ledger& ledger() const { return _ledger; }

protected:
    void OnCreate() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void OnClaimButton();
    void OnSpinButtonClick();
    void OnRotationFinished();
    void Pay();

    std::optional<WheelReward> _wheelReward;
    int _rewardIndex = -1;
    // this opening
    bool _unpaid = false;
    bool _safeBefore = false;  // the zone state before it opened
    bool _spinRequested = false;
    AdRequestId _spinRequest = 0;
    bool _spun = false;
    Ledger _ledger;
    platform::Subscription _spinClicked;
    platform::Subscription _rotateFinished;
};
