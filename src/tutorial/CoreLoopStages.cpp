#include "tutorial/CoreLoopStages.h"

#include "analytics/GameAnalyticsEvents.h"
#include "core/GameState.h"
#include "fields/ActionFieldTurret.h"
#include "loot/ActionAmmoTrigger.h"
#include "loot/Inventory.h"
#include "loot/LootItem.h"
#include "tutorial/TutorialAnalytics.h"
#include "tutorial/TutorialArrow.h"

namespace Scripts::Tutorial {

using Scripts::Analytics::GameAnalyticsEvents;
using Scripts::Infrastructure::GameState;

namespace {
const platform::Vec3& PlaceOf(const platform::Component& component) {
    return component.transform().position();
}

// Whether any of the start money still lies on the ground. A picked note stays under its parent
// while it flies onto the stack.
bool MoneyLiesAround(const platform::GameObject& money) {
    const platform::Transform& notes = money.transform();
    for (int i = 0; i < notes.childCount(); ++i) {
        const auto* note = notes.GetChild(i)->gameObject().GetComponent<Scripts::Loot::LootItem>();
        if (note != nullptr && !note->IsPicked) {
            return true;
        }
    }
    return false;
}
}  // namespace

// --- Take the start money

void TakeStartMoneyTutorialStage::OnStart() {
    if (!_begun && HoldsBack) {
        _monsterStuff->SetActive(false);
    }
}

void TakeStartMoneyTutorialStage::OnBegin() {
    _begun = true;
    if (HoldsBack) {
        _monsterStuff->SetActive(false);
    }
    ShowGuidance("Take Money!", _targetPoint->transform().position(), false);
    _added = _playerInventory->Added.Subscribe([this] { OnItemAdded(); });
    // A level that lays out no money at all has nothing to wait for.
    if (!MoneyLiesAround(*_targetPoint)) {
        DoneStage();
    }
}

void TakeStartMoneyTutorialStage::OnItemAdded() {
    _countOfMoney += 1;
    // A level with fewer banknotes than that ends the stage on its last one: the monsters
    // would otherwise never come.
    if (_countOfMoney >= MoneyToTake || !MoneyLiesAround(*_targetPoint)) {
        DoneStage();
    }
}

void TakeStartMoneyTutorialStage::OnFinish() {
    _added.Unsubscribe();
    TutorialAnalytics::Send(GameAnalyticsEvents::TutorTakeStartMoney);
    _monsterStuff->SetActive(true);
    HideGuidance();
}

// --- Build the first turret

void BuildTurretTutorialStage::OnStart() {
    if (_begun || !HoldsBack) {
        return;
    }
    for (const auto& turret : _availableTurrets) {
        if (turret) {
            turret->gameObject().SetActive(false);
        }
    }
}

void BuildTurretTutorialStage::OnBegin() {
    _begun = true;
    ActionFieldTurret* first = _availableTurrets.empty() ? nullptr : _availableTurrets[0].get();
    if (first == nullptr) {
        DoneStage();
        return;
    }
    if (first->isSold) {
        // Built already (its field never hid): nothing to wait for.
        OnTurretBuild();
        return;
    }
    first->gameObject().SetActive(true);
    _builded = first->Builded.Subscribe([this] { OnTurretBuild(); });
    ShowGuidance("Build Turret!", PlaceOf(*first), false);
}

void BuildTurretTutorialStage::OnTurretBuild() {
    TutorialAnalytics::Send(GameAnalyticsEvents::TutorCreateTurret);
    if (_availableTurrets.size() > 1 && _availableTurrets[1] && !_availableTurrets[1]->isSold) {
        _availableTurrets[1]->gameObject().SetActive(true);
    }
    DoneStage();
}

void BuildTurretTutorialStage::OnFinish() {
    _builded.Unsubscribe();
}

// --- Take ammunition

void TakeAmmoTutorialStage::OnStart() {
    if (!_begun && HoldsBack) {
        _ammoZone->gameObject().SetActive(false);
    }
}

void TakeAmmoTutorialStage::OnBegin() {
    _begun = true;
    _ammoZone->gameObject().SetActive(true);
    _startTaking = _ammoZone->StartTaking.Subscribe([this] { OnDoneTaking(); });
    ShowGuidance("Take Ammo!", PlaceOf(*_ammoZone), false);
}

void TakeAmmoTutorialStage::OnDoneTaking() {
    TutorialAnalytics::Send(GameAnalyticsEvents::TutorGetAmmo);
    DoneStage();
}

void TakeAmmoTutorialStage::OnFinish() {
    _startTaking.Unsubscribe();
}

// --- Load the turret

void DeliveryAmmoTutorialStage::OnBegin() {
    ShowGuidance("Delivery Ammo!", PlaceOf(*_triggers), false);
    _added = _turretInventories->Added.Subscribe([this] { OnInventoryAdded(); });
}

void DeliveryAmmoTutorialStage::OnInventoryAdded() {
    TutorialAnalytics::Send(GameAnalyticsEvents::TutorDeliveryAmmo);
    DoneStage();
}

void DeliveryAmmoTutorialStage::OnFinish() {
    _added.Unsubscribe();
}

// --- Go out and fight

void FightTutorialStage::OnBegin() {
    ShowGuidance("Fight!", _gates->transform().position(), true);
    if (Arrow) {
        Arrow->HideLocationMark();
    }
    _changed = GameState::State().Changed.Subscribe([this] { OnStateChanged(); });
}

void FightTutorialStage::OnStateChanged() {
    if (!GameState::State().IsSafe()) {
        DoneStage();
    }
}

void FightTutorialStage::OnFinish() {
    _changed.Unsubscribe();
    TutorialAnalytics::Send(GameAnalyticsEvents::TutorFight);
    HideGuidance();
}

}  // namespace Scripts::Tutorial
