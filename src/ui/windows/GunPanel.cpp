/*
 * Draws one gun's shop entry from its GunData and turns button clicks into requests to the
 * GunsManager above it in the scene. A click does not change the gun by itself: the shop checks
 * wallet and state, then calls back into BuyGun, UpgradeGun or the ChangeState methods, which
 * alter the data and redraw. A finished advertisement takes the same route with a cost of 0.
 * Analytics events are looked up by the gun's display name once the change is made.
 */
#include "ui/windows/GunPanel.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "ads/AdsController.h"
#include "analytics/IGameAnalytics.h"
#include "core/PlayerData.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/windows/GunsManager.h"

namespace {

using Scripts::Analytics::GameAnalyticsEvents;

// The events of a gun, by its name; a gun of another name reports nothing.
struct GunEvents {
    const char* name;
    std::optional<GameAnalyticsEvents> buy, upgrade, rewardedBuy, rewardedUpgrade;
};
// Names are compared exactly, so a gun renamed in its scene data stops matching. A nullopt marks
// an event that is not sent, such as the two purchases of the Pistol.
const GunEvents KnownGuns[] = {
    {"Pistol", std::nullopt, GameAnalyticsEvents::UpgradePistol, std::nullopt,
     GameAnalyticsEvents::RewardedUpgradePistol},
    {"Shotgun", GameAnalyticsEvents::BuyShotgun, GameAnalyticsEvents::UpgradeShotgun,
     GameAnalyticsEvents::RewardedBuyShotgun, GameAnalyticsEvents::RewardedUpgradeShotgun},
    {"SMG Rifle", GameAnalyticsEvents::BuyRifle, GameAnalyticsEvents::UpgradeRifle,
     GameAnalyticsEvents::RewardedBuyRifle, GameAnalyticsEvents::RewardedUpgradeRifle},
};

// `which` picks the column of the table: for "Pistol", &GunEvents::buy finds nullopt and sends
// nothing, while &GunEvents::upgrade sends UpgradePistol.
void Report(const std::string& gun, std::optional<GameAnalyticsEvents> GunEvents::*which) {
    for (const GunEvents& known : KnownGuns) {
        if (gun == known.name && known.*which) {
            Scripts::Analytics::Send(*(known.*which));
        }
    }
}

const platform::Vec4 Affordable{1.0f, 1.0f, 1.0f, 1.0f};
const platform::Vec4 TooDear{1.0f, 0.0f, 0.0f, 1.0f};

void Show(const platform::Handle<platform::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

}  // namespace

GunPanel::GunPanel() {
    DefineOperation("SelectBtnOnClick",
                    [this](const platform::OperationCall&) { SelectBtnOnClick(); });
    DefineOperation("SaleBtnOnClick", [this](const platform::OperationCall&) { SaleBtnOnClick(); });
    DefineOperation("UpgradeBtnOnClick",
                    [this](const platform::OperationCall&) { UpgradeBtnOnClick(); });
    DefineOperation("RewardBtnOnClick",
                    [this](const platform::OperationCall&) { RewardBtnOnClick(); });
}

void GunPanel::OnStart() {
    _backgroundPanel = gameObject().GetComponent<platform::Image>();
    // Called for its side effect: it caches the shop, and a panel placed outside one throws here
    // rather than at the first click.
    Manager();
    _playerData = ProvidedPlayerData();
    _iconGun->SetSprite(_gunData.Icon);
    _nameGunPanel->SetText(_gunData.Name);
    ShowPanel();
}

GunsManager& GunPanel::Manager() {
    if (!_gunsManager) {
        _gunsManager = gameObject().GetComponentInParent<GunsManager>();
    }
    if (!_gunsManager) {
        throw std::logic_error("GunPanel '" + gameObject().name() + "' is not inside a gun shop");
    }
    return *_gunsManager;
}

void GunPanel::SelectBtnOnClick() {
    if (_gunData.State == GunState::Opened) {
        Manager().SelectGun(*this);
    }
}

void GunPanel::SaleBtnOnClick() {
    Manager().BuyGun(*this, _gunData.Cost);
}

void GunPanel::UpgradeBtnOnClick() {
    // At the last level CostUpgrade gives NoPrice, which is more than a wallet holds; the shop
    // tests for the last level too.
    Manager().UpgradeGun(*this, CostUpgrade());
}

void GunPanel::RewardBtnOnClick() {
    if (!CanTakeReward()) {
        return;
    }
    if (AdsController* ads = AdsController::Instance()) {
        ads->ShowRewardGun(*this);
    }
}

bool GunPanel::CanTakeReward() const {
    switch (_gunData.State) {
        case GunState::Opened:
        case GunState::Selected:
            // With three entries in CostLevelUpgrade, index 1 still leaves a level to give, but
            // index 2 is the last and gives false.
            return !_gunData.IsMaxUpgrade();
        case GunState::Sellable:
            return true;
        case GunState::Locked:
            break;
    }
    return false;
}

void GunPanel::OnRewardedComplete() {
    // The rewarded event follows the plain one, and only when the free level or purchase happened.
    const int level = _gunData.IndexUpgrade();
    switch (_gunData.State) {
        case GunState::Opened:
        case GunState::Selected:
            // A cost of 0 passes the wallet check even with no coins, yet the shop can still
            // refuse, so the level is compared afterwards.
            Manager().UpgradeGun(*this, 0);
            if (_gunData.IndexUpgrade() != level) {
                Report(_gunData.Name, &GunEvents::rewardedUpgrade);
            }
            break;
        case GunState::Sellable:
            Manager().BuyGun(*this, 0);
            if (_gunData.State != GunState::Sellable) {
                Report(_gunData.Name, &GunEvents::rewardedBuy);
            }
            break;
        case GunState::Locked:
            break;
    }
    // Outside the switch, so the gems are paid even when the gun gained nothing.
    Manager().RewardGems(GunsManager::RewardedGems);
}

void GunPanel::ShowPanel() {
    const GunState state = _gunData.State;
    const bool owned = state == GunState::Selected || state == GunState::Opened;
    const bool top = _gunData.IsMaxUpgrade();
    if (_backgroundPanel) {
        // Index into both background arrays: 0 for Opened and Selected, 1 for Sellable, 2 for
        // Locked.
        const std::size_t look = owned ? 0 : (state == GunState::Sellable ? 1 : 2);
        _backgroundPanel->SetSprite(_backgrounds[look]);
        _backgroundPanel->SetColor(_backgroundColors[look]);
    }
    Show(_framePanel, state == GunState::Selected);
    Show(_backgroundIcon, state == GunState::Selected);
    _textLevel->gameObject().SetActive(owned);
    Show(_btnUpgrade, owned && !top);
    Show(_btnReward, (owned && !top) || state == GunState::Sellable);
    Show(_btnSale, state == GunState::Sellable);
    Show(_textUnlock, state == GunState::Locked);
    Show(_textSelected, state == GunState::Selected);
    Show(_textSelect, state == GunState::Opened);
    if (owned) {
        if (top) {
            _textLevel->SetText("max");
        } else {
            if (_textCostUpgrade) {
                _textCostUpgrade->SetText(std::to_string(CostUpgrade()));
            }
            // Levels count from 0 inside and from 1 on screen, so index 0 reads "Level 1".
            _textLevel->SetText("Level " + std::to_string(_gunData.IndexUpgrade() + 1));
        }
    } else if (state == GunState::Sellable && _textCostSale) {
        _textCostSale->SetText(std::to_string(_gunData.Cost));
    }
}

void GunPanel::ChangeStateOnSelected() {
    _gunData.State = GunState::Selected;
    ShowPanel();
}

void GunPanel::ChangeStateOnOpened() {
    _gunData.State = GunState::Opened;
    ShowPanel();
}

void GunPanel::UpgradeGun() {
    _gunData.SetIndexUpgrade(_gunData.IndexUpgrade() + 1);
    // The shop's player data stands in while the panel's own handle is empty, as it is before
    // OnStart.
    if (PlayerData* player = _playerData ? _playerData.get() : Manager().Player()) {
        player->UpgradeGun(_gunData.GunType);
    }
    ShowPanel();
    Report(_gunData.Name, &GunEvents::upgrade);
}

void GunPanel::BuyGun() {
    _gunData.State = GunState::Opened;
    // The state has to be Opened first, because both this click handler and the shop's SelectGun
    // ignore a gun in any other state. SelectGun then marks it Selected.
    SelectBtnOnClick();
    Report(_gunData.Name, &GunEvents::buy);
}

void GunPanel::UnlockGun() {
    // Only Locked moves on, so a repeated unlock cannot put an owned gun back on sale.
    if (_gunData.State == GunState::Locked) {
        _gunData.State = GunState::Sellable;
        ShowPanel();
    }
}

void GunPanel::ChangeLockedBuyButton(bool isLocked) {
    ColourPrice(_btnSale.get(), _textCostSale.get(), isLocked);
}

void GunPanel::ChangeLockedUpgradeButton(bool isLocked) {
    ColourPrice(_btnUpgrade.get(), _textCostUpgrade.get(), isLocked);
}

void GunPanel::ColourPrice(platform::GameObject* button, platform::Text* price, bool isLocked) {
    if (price == nullptr) {
        return;
    }
    const platform::Button* control =
        button != nullptr ? button->GetComponent<platform::Button>() : nullptr;
    const bool interactable = control == nullptr || control->interactable();
    price->SetColor(interactable != isLocked ? Affordable : TooDear);
}
