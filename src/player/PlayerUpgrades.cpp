/*
 * Connects four upgrade events of the player data to the figure's parts at creation. The
 * subscriptions are kept as members, and a gun upgrade is first routed to its weapon by type.
 */
#include "player/PlayerUpgrades.h"

#include "core/PlayerData.h"
#include "loot/Inventory.h"
#include "platform/core/Errors.h"
#include "player/Player.h"
#include "player/PlayerMovement.h"
#include "weapons/Weapon.h"

namespace Scripts::Characters {

void PlayerUpgrades::OnCreate() {
    _capacity = _data->CapacityUpgraded.Subscribe([this](int add) { _inventory->Upgrade(add); });
    _speed = _data->SpeedUpgraded.Subscribe([this](int add) { _movement->Upgrade(add); });
    _health = _data->HealthUpgraded.Subscribe([this](int add) { _player->UpgradeHealth(add); });
    // This event carries the gun's type instead of an amount, so the weapon's Upgrade gets no
    // argument.
    _gun = _data->GunUpgraded.Subscribe([this](WeaponType gun) { Gun(gun).Upgrade(); });
}

Scripts::Weapons::Weapon& PlayerUpgrades::Gun(WeaponType gun) const {
    switch (gun) {
        case WeaponType::Rifle:
            return *_rifleWeapon;
        case WeaponType::AutomaticRifle:
            return *_automateRifleWeapon;
        case WeaponType::Shotgun:
            return *_shotgunWeapon;
    }
    // Reached by a value that has no case above; its number goes into the error.
    throw platform::ArgumentOutOfRange("gun", static_cast<int>(gun));
}

}  // namespace Scripts::Characters
