/*
 * Runs the shop's transactions: each purchase or upgrade is checked against wallet and gun state,
 * then the panel changes itself, then the coins are taken. `_indexCurrentGun` records which panel
 * is carried and is passed to the player data when it changes. Coin changes and opening the window
 * both recolour the prices.
 */
#include "ui/windows/GunsManager.h"

#include "audio/SoundManager.h"
#include "core/PlayerData.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "ui/windows/GunPanel.h"
#include "weapons/GunIndex.h"

namespace {

void PayShop() {
    if (auto* sound = Scripts::Audio::SoundManager::Instance()) {
        sound->PayShop();
    }
}

}  // namespace

void GunsManager::OnStart() {
    WatchCoins([this] { RefreshShop(); });
}

void GunsManager::OnOpen() {
    RefreshShop();
}

void GunsManager::SelectGun(GunPanel& gun) {
    if (&gun == CurrentGun()) {
        scene().log().Info("This gun is already selected");
        return;
    }
    const int position = PositionOf(gun);
    // Only a gun the player owns can be carried.
    if (position < 0 || gun.State() != GunState::Opened) {
        return;
    }
    // The old gun goes back to Opened before the index moves, as CurrentGun finds it through that
    // index.
    if (GunPanel* current = CurrentGun()) {
        current->ChangeStateOnOpened();
    }
    _indexCurrentGun = position;
    gun.ChangeStateOnSelected();
    if (Data) {
        Data->ChangeWeapon(_indexCurrentGun);
    }
}

void GunsManager::BuyGun(GunPanel& gun, int cost) {
    if (!CanPay(cost)) {
        scene().log().Info("Not enough money");
        return;
    }
    // A gun already owned, or not yet offered, is not sold (again).
    if (gun.State() != GunState::Sellable) {
        return;
    }
    gun.BuyGun();
    PayShop();
    // Data needs no test here: CanPay has already refused when it is empty.
    Data->Ledger.coinsSpent += cost;
    Data->ChangeCoins(-cost);
    // By place, not by name: a level may call its guns what it likes.
    if (PositionOf(gun) == static_cast<int>(GunIndex::Shotgun)) {
        UnlockGun(static_cast<int>(GunIndex::Smg));
    }
}

void GunsManager::UpgradeGun(GunPanel& gun, int cost) {
    if (!CanPay(cost)) {
        scene().log().Info("Not enough money");
        return;
    }
    const bool owned = gun.State() == GunState::Opened || gun.State() == GunState::Selected;
    if (!owned || gun.Data().IsMaxUpgrade()) {
        return;
    }
    gun.UpgradeGun();
    PayShop();
    GunUpgraded.Raise(gun);
    Data->Ledger.coinsSpent += cost;
    // Charged after the level has risen, so a recolouring set off by the coin change compares with
    // the next level's price.
    Data->ChangeCoins(-cost);
}

void GunsManager::UnlockGun(int index) {
    if (index >= 0 && index < GunsCount() && _guns[static_cast<std::size_t>(index)]) {
        _guns[static_cast<std::size_t>(index)]->UnlockGun();
    }
}

void GunsManager::RewardGems(int gems) {
    if (Data) {
        Data->Ledger.gemsRewarded += gems;
        Data->ChangeGems(gems);
    }
}

void GunsManager::RefreshShop() {
    if (!Data) {
        return;
    }
    const int coins = Data->Coins();
    for (const auto& gun : _guns) {
        if (!gun || gun->Data().IsMaxUpgrade()) {
            continue;
        }
        // Strictly less, in step with CanPay: 100 coins are enough for a price of 100.
        gun->ChangeLockedUpgradeButton(coins < gun->CostUpgrade());
        gun->ChangeLockedBuyButton(coins < gun->Data().Cost);
    }
}

int GunsManager::PositionOf(const GunPanel& gun) const {
    for (std::size_t i = 0; i < _guns.size(); ++i) {
        if (_guns[i].get() == &gun) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool GunsManager::CanPay(int cost) const {
    // A negative cost is refused, since charging it would add coins; 0 passes even with an empty
    // wallet.
    return Data && cost >= 0 && Data->Coins() >= cost;
}

GunPanel* GunsManager::CurrentGun() const {
    // The index can point past the list when few guns are set, even at its initial 0 if the list
    // is empty.
    if (_indexCurrentGun < 0 || _indexCurrentGun >= GunsCount()) {
        return nullptr;
    }
    return _guns[static_cast<std::size_t>(_indexCurrentGun)].get();
}
