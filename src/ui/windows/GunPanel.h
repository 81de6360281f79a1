#pragma once

#include <array>
#include <string>

#include "core/RewardRequester.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"
#include "ui/windows/GunData.h"

class GunsManager;
class PlayerData;

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace platform

// One gun's entry in the gun shop. It draws one of four looks for the gun's state (carried,
// owned, on sale, locked) and forwards its buttons to the shop. Its advertisement button asks for
// a rewarded advertisement on its own behalf.
class GunPanel : public platform::Component, public RewardRequester {
public:
    // Defines the button operations: SelectBtnOnClick, SaleBtnOnClick, UpgradeBtnOnClick and
    // RewardBtnOnClick.
    GunPanel();

    // set in the scene
    GunData _gunData;
    platform::Required<platform::Text> _nameGunPanel{"_nameGunPanel"};
    platform::Required<platform::Image> _iconGun{"_iconGun"};
    platform::Required<platform::GameObject> _framePanel{
        "_framePanel"};  // shown for the carried gun only
    platform::Required<platform::GameObject> _backgroundIcon{"_backgroundIcon"};
    platform::Required<platform::GameObject> _btnUpgrade{"_btnUpgrade"};
    platform::Required<platform::GameObject> _btnSale{"_btnSale"};
    // the advertisement button's object; a panel without one offers no rewarded advertisement
    platform::Handle<platform::GameObject> _btnReward;
    platform::Handle<platform::Text> _textCostUpgrade;
    platform::Handle<platform::Text> _textCostSale;
    platform::Required<platform::Text> _textLevel{"_textLevel"};
    platform::Required<platform::GameObject> _textUnlock{"_textUnlock"};
    platform::Required<platform::GameObject> _textSelected{"_textSelected"};
    // The hint that tapping the panel carries the gun, shown for owned guns not carried.
    platform::Required<platform::GameObject> _textSelect{"_textSelect"};
    // owned, on sale, locked: the panel's sprite and its tint
    std::array<std::string, 3> _backgrounds{};
    std::array<platform::Vec4, 3> _backgroundColors{platform::Vec4{1.0f}, platform::Vec4{1.0f},
                                                    platform::Vec4{1.0f}};

    [[nodiscard]] const GunData& Data() const { return _gunData; }
    [[nodiscard]] GunState State() const { return _gunData.State; }
    // The price of the next level; GunData::NoPrice at the last one.
    [[nodiscard]] int CostUpgrade() const { return _gunData.CostUpgrade(); }

    // bound to the panel's buttons
    void SelectBtnOnClick();
    void SaleBtnOnClick();
    void UpgradeBtnOnClick();
    void RewardBtnOnClick();
    // The player watched the advertisement: a free level or purchase by the present state.
    void OnRewardedComplete();

    // the panel as a requester of rewarded advertisements: owned below the top level, or on sale
    [[nodiscard]] bool CanTakeReward() const override;
    void TakeReward() override { OnRewardedComplete(); }

    void ShowPanel();
    void ChangeStateOnSelected();
    void ChangeStateOnOpened();
    // the panel's side of the shop's operations
    void UpgradeGun();
    void BuyGun();
    void UnlockGun();
    // Price label red while the player cannot pay, white when they can.
    void ChangeLockedBuyButton(bool isLocked);
    void ChangeLockedUpgradeButton(bool isLocked);

protected:
    void OnStart() override;

private:
    GunsManager& Manager();
    static void ColourPrice(platform::GameObject* button, platform::Text* price, bool isLocked);

    platform::Handle<platform::Image> _backgroundPanel;
    platform::Handle<GunsManager> _gunsManager;
    platform::Handle<PlayerData> _playerData;
};
