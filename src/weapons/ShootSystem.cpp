/*
 * Fires on its own as time passes: the reload runs down frame by frame, and at zero a shot is
 * tried. Ammunition, the safe state and an enemy near the muzzle decide whether it goes, and a
 * blocked try leaves the reload at zero. The active weapon follows the player data where there is
 * one and is the basic gun otherwise.
 */
#include "weapons/ShootSystem.h"

#include "characters/Equipments.h"
#include "core/EnemysHolder.h"
#include "core/GameState.h"
#include "core/PlayerData.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "weapons/GunIndex.h"
#include "weapons/Shotgun.h"
#include "weapons/Smg.h"
#include "weapons/Weapon.h"

namespace Scripts::Weapons {

using Scripts::Infrastructure::EnemysHolder;
using Scripts::Infrastructure::GameState;

// Picks the gun before subscribing, so one is active without waiting for a first WeaponChanged.
void ShootSystem::OnCreate() {
    OnWeaponChange();
    if (_playerData) {
        _weaponChanged = _playerData->WeaponChanged.Subscribe([this] { OnWeaponChange(); });
    }
}

void ShootSystem::OnWeaponChange() {
    if (!_playerData) {
        _activeWeapon = _rifle;
        return;
    }
    // A value outside 0 to 2 reaches the default case; at creation that leaves no active weapon,
    // and TryShoot then returns early.
    switch (static_cast<GunIndex>(_playerData->CurrentWeapon())) {
        case GunIndex::Pistol:
            _activeWeapon = _rifle;
            if (_equipments) {
                _equipments->EquipPistol();
            }
            break;
        case GunIndex::Shotgun:
            _activeWeapon = _shotgun;
            if (_equipments) {
                _equipments->EquipShotgun();
            }
            break;
        case GunIndex::Smg:
            _activeWeapon = _smg;
            if (_equipments) {
                _equipments->EquipRifle();
            }
            break;
        default:
            // No such gun: the one carried stays.
            break;
    }
}

void ShootSystem::OnUpdate() {
    if (_reloadTime > 0.0f) {
        _reloadTime -= scene().time().DeltaTime();
    }
    if (_reloadTime <= 0.0f) {
        TryShoot();
    }
}

void ShootSystem::TryShoot() {
    if (_ammoAmount == 0) {
        return;
    }
    // Unlimited shooters hold fire in the base; counted ammunition fires anywhere.
    if (_ammoAmount == -1 && GameState::State().IsSafe()) {
        return;
    }
    if (!_activeWeapon) {
        return;
    }
    platform::GameObject* enemy =
        EnemysHolder::GetNearestEnemy(_activeWeapon->MuzzlePosition(), _fireRange);
    if (enemy == nullptr) {
        return;
    }
    Shoot(enemy->transform().position());
    // What the reload ran past 0 is dropped, so shots fall on whole frames.
    _reloadTime = _activeWeapon->_reloadTimeConfiguration;
    // The count is already 0 when the event is raised, so the AddAmmo(1) of TurretAmmoStorage
    // brings it to 1. An unlimited -1 is left alone.
    if (_ammoAmount >= 1) {
        _ammoAmount -= 1;
        if (_ammoAmount == 0) {
            NotEnoughAmmo.Raise();
        }
    }
}

void ShootSystem::Shoot(const platform::Vec3& enemyPosition) {
    _activeWeapon->Shoot(enemyPosition, _activeWeapon->MuzzlePosition(), _activeWeapon->_force);
}

}  // namespace Scripts::Weapons
