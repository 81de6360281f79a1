/*
 * Each stage lies idle until the service calls OnBegin, which subscribes to the events that matter
 * to it; the handlers show or withdraw the guidance and call DoneStage, and OnFinish drops those
 * subscriptions again. With HoldsBack set, the gun, ability and mine stages also hide their shop
 * or field early and bring it out in OnBegin, and `_begun` keeps a late start from hiding it
 * again. The ability stage differs in listening for upgrades from its activation on, so that one
 * made too early still counts.
 */
#include "tutorial/SpendingStages.h"

#include <limits>

#include "analytics/IGameAnalytics.h"
#include "core/EnemysHolder.h"
#include "core/GameState.h"
#include "core/PlayerData.h"
#include "fields/ActionFieldOpenMine.h"
#include "fields/ActionFieldTurret.h"
#include "fields/ActionFieldWindow.h"
#include "loot/Inventory.h"
#include "tutorial/TutorialAnalytics.h"
#include "ui/windows/GunData.h"
#include "ui/windows/GunPanel.h"
#include "ui/windows/GunsManager.h"

namespace Scripts::Tutorial {

using Scripts::Analytics::GameAnalyticsEvents;
using Scripts::Infrastructure::EnemysHolder;
using Scripts::Infrastructure::GameState;

namespace {
const platform::Vec3& PlaceOf(const platform::Component& component) {
    return component.transform().position();
}
}  // namespace

// --- Bring the first loot home

void CollectMoneyTutorialStage::OnBegin() {
    _added = _playerInventory->Added.Subscribe([this] { OnItemAdded(); });
    _changed = GameState::State().Changed.Subscribe([this] { OnGameStateChanged(); });
}

void CollectMoneyTutorialStage::OnItemAdded() {
    // Added fires for items of other kinds too, so the type is checked first; `_hasMoney` keeps
    // later banknotes from showing the guidance again.
    if (_playerInventory->CurrentItemType != Scripts::Loot::LootType::Money || _hasMoney) {
        return;
    }
    _hasMoney = true;
    ShowGuidance("Return to Base!", _gate->transform().position(), true);
}

void CollectMoneyTutorialStage::OnGameStateChanged() {
    // Zone changes before the first banknote are passed over, so going out to fight does not end
    // the stage.
    if (!_hasMoney) {
        return;
    }
    TutorialAnalytics::Send(GameAnalyticsEvents::TutorCollectMoney);
    DoneStage();
}

void CollectMoneyTutorialStage::OnFinish() {
    _added.Unsubscribe();
    _changed.Unsubscribe();
    HideGuidance();
}

// --- Upgrade a gun

void UpgradeGunTutorialStage::OnStart() {
    if (!_begun && HoldsBack) {
        _gunShop->gameObject().SetActive(false);
    }
}

void UpgradeGunTutorialStage::OnBegin() {
    _begun = true;
    _slainMonsters = 0;
    _gunShop->gameObject().SetActive(true);
    _coins = _data->CoinsChanged.Subscribe([this] { OnCoinsChanged(); });
    _upgraded = _gunManager->GunUpgraded.Subscribe([this](GunPanel&) { OnGunUpgraded(); });
    // The second turret is optional: without it only its report is missing, and the stage can
    // still be completed.
    if (_secondTurret) {
        _secondBuilt = _secondTurret->Builded.Subscribe([this] { OnSecondTurretBuilded(); });
    }
    _removed = EnemysHolder::Enemys().Removed.Subscribe([this] { OnMonsterRemoved(); });
}

long long UpgradeGunTutorialStage::UpgradePrice() const {
    // The largest long long lies above any int balance, so the comparison in OnCoinsChanged stays
    // false without a special case for "no price".
    constexpr long long Never = std::numeric_limits<long long>::max();
    const auto& guns = _gunManager->Guns();
    const GunPanel* first = guns.empty() ? nullptr : guns[0].get();
    if (first == nullptr || first->Data().IsMaxUpgrade()) {
        return Never;
    }
    return first->CostUpgrade();
}

void UpgradeGunTutorialStage::OnCoinsChanged() {
    const int coins = _data->Coins();
    const bool affordable = coins >= UpgradePrice();
    // Guidance changes only when the balance crosses the price, not on every coin. At a price of
    // 30, going from 29 to 30 shows it, 31 leaves it alone, and spending down to 5 hides it until
    // the price is reached again.
    if (affordable && !_hasMoney) {
        _hasMoney = true;
        ShowGuidance("Upgrade Weapon!", PlaceOf(*_gunShop), false);
    } else if (!affordable && _hasMoney) {
        _hasMoney = false;
        HideGuidance();
    }

    // The highest milestone not yet reported that the present balance reaches, one per change.
    struct Milestone {
        int coins;
        GameAnalyticsEvents event;
    };
    // Must stay in descending order, and an entry's index is also its flag's index in
    // `_collected`. A jump from 0 to 55 coins reports 50 at once; the next two changes, if the
    // balance stays at 20 or more but below 100, report 20 and then 10.
    static constexpr std::array<Milestone, 4> Milestones{{
        {100, GameAnalyticsEvents::TutorCoinsCollected100},
        {50, GameAnalyticsEvents::TutorCoinsCollected50},
        {20, GameAnalyticsEvents::TutorCoinsCollected20},
        {10, GameAnalyticsEvents::TutorCoinsCollected10},
    }};
    for (std::size_t i = 0; i < Milestones.size(); ++i) {
        if (coins >= Milestones[i].coins && !_collected[i]) {
            _collected[i] = true;
            TutorialAnalytics::Send(Milestones[i].event);
            break;
        }
    }
}

void UpgradeGunTutorialStage::OnGunUpgraded() {
    // Sent before DoneStage, which can finish this stage and begin the next one before it returns.
    TutorialAnalytics::Send(GameAnalyticsEvents::TutorUpgradeGun);
    DoneStage();
}

void UpgradeGunTutorialStage::OnSecondTurretBuilded() {
    TutorialAnalytics::Send(GameAnalyticsEvents::TutorCreateSecondTurret);
}

void UpgradeGunTutorialStage::OnMonsterRemoved() {
    const int before = _slainMonsters;
    _slainMonsters = before + 1;
    // Switches on the count before this removal, so case 3 is the fourth monster and case 9 the
    // tenth; the numbers in between are counted but not reported.
    switch (before) {
        case 0:
            TutorialAnalytics::Send(GameAnalyticsEvents::TutorSlain1);
            break;
        case 1:
            TutorialAnalytics::Send(GameAnalyticsEvents::TutorSlain2);
            break;
        case 3:
            TutorialAnalytics::Send(GameAnalyticsEvents::TutorSlain4);
            break;
        case 9:
            TutorialAnalytics::Send(GameAnalyticsEvents::TutorSlain10);
            break;
        default:
            break;
    }
}

void UpgradeGunTutorialStage::OnFinish() {
    _coins.Unsubscribe();
    _upgraded.Unsubscribe();
    _secondBuilt.Unsubscribe();
    _removed.Unsubscribe();
    HideGuidance();
}

// --- Upgrade an ability

void UpgradeAbilityTutorialStage::OnActivate() {
    // Activation can come again after the stage has begun; without `_begun` that would hide a shop
    // already brought out.
    if (!_begun && HoldsBack) {
        _abilityShop->gameObject().SetActive(false);
    }
    _capacity = _data->CapacityChanged.Subscribe([this] { OnUpgradeHappened(); });
    _speed = _data->SpeedChanged.Subscribe([this] { OnUpgradeHappened(); });
    _health = _data->HealthChanged.Subscribe([this] { OnUpgradeHappened(); });
}

void UpgradeAbilityTutorialStage::OnDeactivate() {
    // Paired with OnActivate rather than OnBegin, so these three subscriptions outlast OnFinish
    // and end only here.
    _capacity.Unsubscribe();
    _speed.Unsubscribe();
    _health.Unsubscribe();
}

void UpgradeAbilityTutorialStage::OnBegin() {
    _begun = true;
    // Subscribed before the early DoneStage below, so that OnFinish finds this subscription and
    // ends it.
    _coins = _data->CoinsChanged.Subscribe([this] { OnCoinsChanged(); });
    _abilityShop->gameObject().SetActive(true);
    if (_hasUpgrade) {
        DoneStage();
    }
}

void UpgradeAbilityTutorialStage::OnCoinsChanged() {
    // The guidance appears at 11 coins, not at 10, and unlike the gun stage's it is not withdrawn
    // when the balance falls again.
    if (_data->Coins() < CoinsToShow || _hasMoney) {
        return;
    }
    _hasMoney = true;
    ShowGuidance("Upgrade Ability!", PlaceOf(*_abilityShop), false);
}

void UpgradeAbilityTutorialStage::OnUpgradeHappened() {
    // Before OnBegin the service does not yet listen to this stage's Done, so the flag carries the
    // upgrade over to OnBegin, which then finishes at once.
    _hasUpgrade = true;
    DoneStage();
}

void UpgradeAbilityTutorialStage::OnFinish() {
    _coins.Unsubscribe();
    HideGuidance();
    TutorialAnalytics::Send(GameAnalyticsEvents::TutorUpgradeSkill);
}

// --- Open the gem mine

void OpenMineTutorialStage::OnStart() {
    if (!_begun && HoldsBack) {
        _openMine->gameObject().SetActive(false);
    }
}

void OpenMineTutorialStage::OnBegin() {
    _begun = true;
    _openMine->gameObject().SetActive(true);
    _coins = _data->CoinsChanged.Subscribe([this] { OnCoinsChanged(); });
    _purchased = _openMine->Purchased.Subscribe([this] { OnMinePurchased(); });
    // Bought already (its field never hid): nothing to wait for.
    if (_openMine->IsOpen()) {
        DoneStage();
    }
}

void OpenMineTutorialStage::OnCoinsChanged() {
    // The cost is read afresh on every change of the balance, and a balance equal to it is enough.
    if (_data->Coins() >= _openMine->CurrentCost()) {
        if (!_hasMoney) {
            _hasMoney = true;
            ShowGuidance("Open Mine!", PlaceOf(*_openMine), false);
        }
    } else if (_hasMoney) {
        _hasMoney = false;
        HideGuidance();
    }
}

void OpenMineTutorialStage::OnMinePurchased() {
    DoneStage();
}

void OpenMineTutorialStage::OnFinish() {
    _coins.Unsubscribe();
    _purchased.Unsubscribe();
    HideGuidance();
    // Has to go out before EndTutor, which shuts the filter for tutorial events.
    TutorialAnalytics::Send(GameAnalyticsEvents::TutorialCreateMine);
    if (TutorialAnalytics* analytics = TutorialAnalytics::Instance()) {
        analytics->EndTutor();
    }
    // Goes straight to the analytics, past the tutorial filter, so it is still reported when a
    // restarted level runs the tutorial again.
    Scripts::Analytics::Send(GameAnalyticsEvents::CreateMine);
}

}  // namespace Scripts::Tutorial
