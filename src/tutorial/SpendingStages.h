#pragma once

#include <array>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Required.h"
#include "tutorial/TutorialStage.h"

class ActionFieldOpenMine;
class ActionFieldTurret;
class ActionFieldWindow;
class GunsManager;
class PlayerData;

namespace Scripts::Loot {
class Inventory;
}

// The tutorial's last stages teach spending: bring the first loot home, upgrade a gun, upgrade an
// ability, open the gem mine. Each shows its step only once the player can act on it.
namespace Scripts::Tutorial {

// "Return to Base!" once the first banknote is in the stack; done on the next zone change (the
// figure walking in with it, or its death).
class CollectMoneyTutorialStage : public TutorialStage {
public:
    // set in the scene
    platform::Required<platform::GameObject> _gate{"_gate"};
    platform::Required<Scripts::Loot::Inventory> _playerInventory{"_playerInventory"};

    void OnBegin() override;
    void OnFinish() override;

private:
    void OnItemAdded();
    void OnGameStateChanged();

    bool _hasMoney = false;
    platform::Subscription _added;
    platform::Subscription _changed;
};

// "Upgrade Weapon!" while the wallet holds the next upgrade of the first gun; done on any gun
// upgrade. Meanwhile it reports the first kills, the coin milestones and the second turret.
class UpgradeGunTutorialStage : public TutorialStage {
public:
    // set in the scene
    platform::Required<ActionFieldWindow> _gunShop{"_gunShop"};
    platform::Required<GunsManager> _gunManager{"_gunManager"};
    platform::Required<PlayerData> _data{"_data"};
    platform::Handle<ActionFieldTurret> _secondTurret;  // may be empty

    void OnBegin() override;
    void OnFinish() override;

    // The next upgrade price of the shop's first gun; none (never affordable) at its top level
    // or without a gun.
    [[nodiscard]] long long UpgradePrice() const;

protected:
    void OnStart() override;

private:
    void OnCoinsChanged();
    void OnGunUpgraded();
    void OnSecondTurretBuilded();
    void OnMonsterRemoved();

    bool _begun = false;
    bool _hasMoney = false;
    int _slainMonsters = 0;
    // coin milestones reported: 100, 50, 20, 10
    std::array<bool, 4> _collected{};
    platform::Subscription _coins;
    platform::Subscription _upgraded;
    platform::Subscription _secondBuilt;
    platform::Subscription _removed;
};

// "Upgrade Ability!" once the wallet holds more than 10 coins; done on any ability level change,
// also one made before the stage began.
class UpgradeAbilityTutorialStage : public TutorialStage {
public:
    static constexpr int CoinsToShow = 11;

    // set in the scene
    platform::Required<ActionFieldWindow> _abilityShop{"_abilityShop"};
    platform::Required<PlayerData> _data{"_data"};

    void OnBegin() override;
    void OnFinish() override;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void OnCoinsChanged();
    void OnUpgradeHappened();

    bool _begun = false;
    bool _hasUpgrade = false;
    bool _hasMoney = false;
    platform::Subscription _coins;
    platform::Subscription _capacity;
    platform::Subscription _speed;
    platform::Subscription _health;
};

// "Open Mine!" while the wallet holds what the mine still costs; done when the mine is bought,
// which ends the tutorial's reporting.
class OpenMineTutorialStage : public TutorialStage {
public:
    // set in the scene
    platform::Required<ActionFieldOpenMine> _openMine{"_openMine"};
    platform::Required<PlayerData> _data{"_data"};

    void OnBegin() override;
    void OnFinish() override;

protected:
    void OnStart() override;

private:
    void OnCoinsChanged();
    void OnMinePurchased();

    bool _begun = false;
    bool _hasMoney = false;
    platform::Subscription _coins;
    platform::Subscription _purchased;
};

}  // namespace Scripts::Tutorial
