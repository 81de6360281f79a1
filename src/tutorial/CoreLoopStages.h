#pragma once

#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Required.h"
#include "tutorial/TutorialStage.h"

class ActionFieldTurret;

namespace Scripts::Loot {
class ActionAmmoTrigger;
class Inventory;
}  // namespace Scripts::Loot

// The tutorial's first stages teach the core loop: take the start money, build a turret with it,
// fetch ammunition, load the turret, go out to fight.
namespace Scripts::Tutorial {

// "Take Money!": the monsters wait while the figure picks up the money lying outside the gate;
// done on the tenth item in the figure's stack (of any kind).
class TakeStartMoneyTutorialStage : public TutorialStage {
public:
    static constexpr int MoneyToTake = 10;

    // set in the scene
    platform::Required<platform::GameObject> _targetPoint{"_targetPoint"};
    platform::Required<platform::GameObject> _monsterStuff{"_monsterStuff"};
    platform::Required<Scripts::Loot::Inventory> _playerInventory{"_playerInventory"};

    void OnBegin() override;
    void OnFinish() override;

    [[nodiscard]] int CountOfMoney() const { return _countOfMoney; }

protected:
    // Holds the monsters back from the level's start: the camera's opening flight runs before
    // the stage begins, and a spawner's first monster would come meanwhile.
    void OnStart() override;

private:
    void OnItemAdded();

    bool _begun = false;
    int _countOfMoney = 0;
    platform::Subscription _added;
};

// "Build Turret!": the first turret field appears; done when its turret is built, which also
// brings out the second field.
class BuildTurretTutorialStage : public TutorialStage {
public:
    // set in the scene: entry 0 is offered here, entry 1 unlocked when entry 0 is built
    std::vector<platform::Handle<ActionFieldTurret>> _availableTurrets;

    void OnBegin() override;
    void OnFinish() override;

protected:
    void OnStart() override;

private:
    void OnTurretBuild();

    bool _begun = false;
    platform::Subscription _builded;
};

// "Take Ammo!": the ammunition point appears; done the moment the figure starts taking.
class TakeAmmoTutorialStage : public TutorialStage {
public:
    // set in the scene
    platform::Required<Scripts::Loot::ActionAmmoTrigger> _ammoZone{"_ammoZone"};

    void OnBegin() override;
    void OnFinish() override;

protected:
    void OnStart() override;

private:
    void OnDoneTaking();

    bool _begun = false;
    platform::Subscription _startTaking;
};

// "Delivery Ammo!": done on the first ammunition item in the marked turret's storage.
class DeliveryAmmoTutorialStage : public TutorialStage {
public:
    // set in the scene
    platform::Required<ActionFieldTurret> _triggers{"_triggers"};
    platform::Required<Scripts::Loot::Inventory> _turretInventories{"_turretInventories"};

    void OnBegin() override;
    void OnFinish() override;

private:
    void OnInventoryAdded();

    platform::Subscription _added;
};

// "Fight!": points at the gate; done when the figure is outside the base.
class FightTutorialStage : public TutorialStage {
public:
    // set in the scene
    platform::Required<platform::GameObject> _gates{"_gates"};

    void OnBegin() override;
    void OnFinish() override;

private:
    void OnStateChanged();

    platform::Subscription _changed;
};

}  // namespace Scripts::Tutorial
