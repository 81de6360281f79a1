/*
 * Draws the prize on opening, lets an advertisement reveal it on the wheel, and pays when the
 * window closes. Claim and the end of the spin both just call Close, so OnClose is the one place
 * that pays. _unpaid guards the payout, while _spinRequested and _spun limit each opening to one
 * request and one spin. GameState is set safe for the time the window is up.
 */
#include "chests/ContainerRewardWindow.h"

#include <algorithm>
#include <string>

#include "ads/AdsController.h"
#include "audio/SoundManager.h"
#include "chests/RewardedWheel.h"
#include "chests/WheelSlot.h"
#include "core/GameState.h"
#include "core/PlayerData.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using Scripts::Infrastructure::GameState;
using Scripts::Loot::LootType;

ContainerRewardWindow::ContainerRewardWindow() {
    DefineOperation("Claim", [this](const platform::OperationCall&) { OnClaimButton(); });
}

void ContainerRewardWindow::OnCreate() {
    if (!Data) {
        Data = ProvidedPlayerData();
    }
    // The wheel's events are bound once here, while the state of each opening is reset in OnOpen.
    _spinClicked = _rewardedWheel->SpinButtonClicked.Subscribe([this] { OnSpinButtonClick(); });
    _rotateFinished = _rewardedWheel->RotateFinished.Subscribe([this] { OnRotationFinished(); });
}

void ContainerRewardWindow::OnOpen() {
    _wheelReward.reset();
    _claimButton->SetInteractable(true);
    _moneyAmountLabel->SetText(std::to_string(_moneyAmount));
    _rewardedWheel->Reset();

    // Only indices present in both lists can be shown or drawn: 8 slots with 6 rewards use 0 to 5.
    const int slots = static_cast<int>(std::min(_slots.size(), _slotRewards.size()));
    _rewardIndex = scene().random().Range(0, slots);
    for (int i = 0; i < slots; ++i) {
        const WheelReward reward = GetReward(i);
        if (WheelSlot* slot = _slots[static_cast<std::size_t>(i)].get()) {
            slot->SetupReward(reward);
        }
        if (i == _rewardIndex) {
            // Stored even when the slot's widget is gone, so the payout does not depend on the
            // display.
            _wheelReward = reward;
        }
    }

    // A reopening before the last payout keeps that payout's zone state to give back.
    if (!_unpaid) {
        // Read before SetIsSafe(true) below. On a reopening still unpaid it would read that true,
        // and closing would leave the zone safe for good.
        _safeBefore = GameState::State().IsSafe();
        ++_ledger.openings;
    }
    _unpaid = true;
    _spinRequested = false;
    _spinRequest = 0;
    _spun = false;
    GameState::State().SetIsSafe(true);
}

WheelReward ContainerRewardWindow::GetReward(int index) const {
    const SlotReward& slot = _slotRewards.at(static_cast<std::size_t>(index));
    // Gems win over money: a slot with 5 gems and 100 money gives 5 gems and no money.
    if (slot.GemsAmount > 0) {
        return {LootType::Gems, slot.GemsAmount};
    }
    return {LootType::Money, slot.MoneyAmount};
}

void ContainerRewardWindow::OnClaimButton() {
    // The operation checks the button's state itself, which keeps a claim from cutting a running
    // spin short.
    if (IsShown() && _claimButton->interactable()) {
        Close();
    }
}

void ContainerRewardWindow::OnSpinButtonClick() {
    if (phase() != Phase::Open || _spinRequested) {
        return;
    }
    // Set before the advertisement is asked for, because CanTakeReward requires it: a reward
    // arriving during the call would otherwise be refused.
    _spinRequested = true;
    if (AdsController* ads = AdsController::Instance()) {
        _spinRequest = ads->ShowRewardWheel(*this);
    }
}

bool ContainerRewardWindow::CanTakeReward() const {
    return phase() == Phase::Open && _unpaid && _spinRequested && !_spun;
}

void ContainerRewardWindow::RewardedComplete() {
    if (!CanTakeReward()) {
        return;
    }
    // From here CanTakeReward is false, so a repeated reward cannot turn the wheel again.
    _spun = true;
    ++_ledger.spins;
    _rewardedWheel->RotateToIndex(_rewardIndex);
    // Claiming stays locked while the wheel turns; OnRotationFinished closes the window instead.
    _claimButton->SetInteractable(false);
    // The window froze the world when it had opened; the wheel turns on game time.
    scene().time().SetTimeScale(1.0f, TimeScaleOwner);
}

void ContainerRewardWindow::OnRotationFinished() {
    if (IsShown()) {
        Close();
    }
}

void ContainerRewardWindow::OnClose() {
    // A close of a window already closed, or a second close of this opening, pays nothing.
    if (!_unpaid) {
        return;
    }
    // Cleared before paying, so a close triggered during the payout finds nothing left to pay.
    _unpaid = false;
    Pay();
    GameState::State().SetIsSafe(_safeBefore);
}

void ContainerRewardWindow::Pay() {
    // With a base of 10, a prize of 50 money pays 60 coins, and a prize of 5 gems pays 10 coins
    // and 5 gems.
    int coins = _moneyAmount;
    int gems = 0;
    if (_wheelReward) {
        (_wheelReward->LootType() == LootType::Gems ? gems : coins) += _wheelReward->Amount();
    }
    if (Data) {
        Data->Ledger.coinsRewarded += coins;
        Data->ChangeCoins(coins);
        if (gems > 0) {
            Data->Ledger.gemsRewarded += gems;
            Data->ChangeGems(gems);
        }
    }
    if (auto* sound = Scripts::Audio::SoundManager::Instance()) {
        sound->TakeBanknotes();
    }
    _ledger.coins += coins;
    _ledger.gems += gems;
    _ledger.lastCoins = coins;
    _ledger.lastGems = gems;
}
