#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

namespace platform {
class GameObject;
}
namespace Scripts::Loot {
class Inventory;
}

namespace Scripts::Weapons {

class ShootSystem;

// A turret's magazine: each ammunition item unloaded into its stack is worth one shot. The shoot
// system is handed one shot at a time, each time its last one goes; with nothing left to give the
// out-of-ammunition sign shows until the next item arrives.
class TurretAmmoStorage : public platform::Component {
public:
    // set in the scene
    platform::Required<Scripts::Weapons::ShootSystem> ShootSystem{
        "ShootSystem"};                                               // starts with 0 shots
    platform::Required<Scripts::Loot::Inventory> Storage{"Storage"};  // the turret's own stack
    platform::Required<platform::GameObject> Inform{"Inform"};        // the out-of-ammunition sign

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    // The shoot system has just used its last shot, or an item arrived while it had none.
    void NotEnoughAmmoProcess();
    void OnStorageAdded();

    platform::Subscription _notEnoughAmmo;
    platform::Subscription _storageAdded;
};

}  // namespace Scripts::Weapons
