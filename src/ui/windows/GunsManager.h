#pragma once

#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "ui/windows/WindowBase.h"

class GunPanel;

// The gun shop window. A panel's position in `_guns` is the gun index (GunIndex) the player data
// keeps for the carried gun: 0 the pistol, 1 the shotgun, 2 the SMG rifle; buying the shotgun
// puts the SMG rifle on sale. Every purchase and upgrade
// checks the wallet and the gun's state first, so a refused click changes nothing and a price
// is taken exactly once.
class GunsManager : public WindowBase {
public:
    static constexpr int RewardedGems = 10;  // with every rewarded advertisement

    // set in the scene
    std::vector<platform::Handle<GunPanel>> _guns;

    [[nodiscard]] const std::vector<platform::Handle<GunPanel>>& Guns() const { return _guns; }
    [[nodiscard]] int GunsCount() const { return static_cast<int>(_guns.size()); }
    [[nodiscard]] int IndexCurrentGun() const { return _indexCurrentGun; }
    [[nodiscard]] PlayerData* Player() const { return Data.get(); }

    // An owned gun becomes the carried one.
    void SelectGun(GunPanel& gun);
    // A gun on sale is bought for `cost` coins and carried at once.
    void BuyGun(GunPanel& gun, int cost);
    // An owned gun below its last level goes one level up for `cost` coins.
    void UpgradeGun(GunPanel& gun, int cost);
    // A locked gun at this position goes on sale.
    void UnlockGun(int index);
    void RewardGems(int gems);
    // Price colours for the present coins.
    void RefreshShop();

    // Raised after each upgrade.
    platform::Event<GunsManager, GunPanel&> GunUpgraded;

protected:
    void OnStart() override;
    void OnOpen() override;
    void OnClose() override {}

private:
    [[nodiscard]] int PositionOf(const GunPanel& gun) const;
    [[nodiscard]] bool CanPay(int cost) const;
    GunPanel* CurrentGun() const;

    int _indexCurrentGun = 0;
};
