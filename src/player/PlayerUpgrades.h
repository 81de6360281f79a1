#pragma once

#include "core/WeaponType.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

class PlayerData;

namespace Scripts::Loot {
class Inventory;
}
namespace Scripts::Weapons {
class Weapon;
}

namespace Scripts::Characters {

class Player;
class PlayerMovement;

// Applies the upgrades the wallet's data hands out to the parts of the figure they improve: the
// stack's capacity, the speed, the health and each gun.
class PlayerUpgrades : public platform::Component {
public:
    // set in the scene
    platform::Required<PlayerData> _data{"_data"};
    platform::Required<Scripts::Weapons::Weapon> _rifleWeapon{"_rifleWeapon"};
    platform::Required<Scripts::Weapons::Weapon> _shotgunWeapon{"_shotgunWeapon"};
    platform::Required<Scripts::Weapons::Weapon> _automateRifleWeapon{"_automateRifleWeapon"};
    platform::Required<Scripts::Loot::Inventory> _inventory{"_inventory"};
    platform::Required<Player> _player{"_player"};
    platform::Required<PlayerMovement> _movement{"_movement"};

protected:
    void OnCreate() override;

private:
    [[nodiscard]] Scripts::Weapons::Weapon& Gun(WeaponType gun) const;

    platform::Subscription _capacity;
    platform::Subscription _speed;
    platform::Subscription _health;
    platform::Subscription _gun;
};

}  // namespace Scripts::Characters
