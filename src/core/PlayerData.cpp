#include "core/PlayerData.h"

#include "loot/Inventory.h"
#include "platform/core/Errors.h"
#include "player/Player.h"
#include "player/PlayerMovement.h"
#include "weapons/Weapon.h"

PlayerData::PlayerData(const Start& start)
    : _coins(start.coins),
      _gems(start.gems),
      _savedHostages(start.savedHostages),
      _capacity(start.capacity),
      _speed(start.speed),
      _health(start.health),
      _currentWeapon(start.currentWeapon) {}

void PlayerData::OnStart() {
    CoinsChanged.Raise();
    GemsChanged.Raise();
}

void PlayerData::ChangeCoins(int coins) {
    _coins += coins;
    CoinsChanged.Raise();
}

void PlayerData::ChangeGems(int gems) {
    _gems += gems;
    GemsChanged.Raise();
}

void PlayerData::ChangeSavedHostages(int hostages) {
    _savedHostages += hostages;
    SavedHostagesChanged.Raise();
}

void PlayerData::ChangeWeapon(int weapon) {
    _currentWeapon = weapon;
    WeaponChanged.Raise();
}

void PlayerData::ChangeCapacity(int capacity, int addValue) {
    _capacity += capacity;
    _inventory->Upgrade(addValue);
    CapacityChanged.Raise();
}

void PlayerData::ChangeSpeed(int speedLevel, int addValue) {
    _speed += speedLevel;
    _movement->Upgrade(addValue);
    SpeedChanged.Raise();
}

void PlayerData::ChangeHealth(int health, int addValue) {
    _health += health;
    _player->UpgradeHealth(addValue);
    HealthChanged.Raise();
}

void PlayerData::UpgradeGun(WeaponType gun) {
    switch (gun) {
        case WeaponType::Rifle:
            _rifleWeapon->Upgrade();
            return;
        case WeaponType::AutomaticRifle:
            _automateRifleWeapon->Upgrade();
            return;
        case WeaponType::Shotgun:
            _shotgunWeapon->Upgrade();
            return;
    }
    throw platform::ArgumentOutOfRange("gun", static_cast<int>(gun));
}
