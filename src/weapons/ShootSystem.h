#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

class PlayerData;

namespace Scripts::Characters {
class Equipments;
}

namespace Scripts::Weapons {

class Shotgun;
class Smg;
class Weapon;

// Automatic firing for the figure and the turrets: counts down the reload and fires the active
// weapon at the nearest registered enemy within its range of the muzzle (7 units unless the
// scene sets another). It never aims.
class ShootSystem : public platform::Component {
public:
    static constexpr float Range = 7.0f;  // world units from the muzzle

    // set in the scene
    float _fireRange = Range;                     // world units from the muzzle, >= 0
    platform::Required<Weapon> _rifle{"_rifle"};  // the basic gun, and the turrets' only one
    int _ammoAmount = -1;                         // shots left: -1 unlimited, 0 empty
    platform::Handle<Shotgun> _shotgun;
    platform::Handle<Smg> _smg;
    platform::Handle<PlayerData> _playerData;  // the figure's; empty on turrets
    platform::Handle<Scripts::Characters::Equipments> _equipments;

    // Counted ammunition left (an unlimited shooter reports false).
    [[nodiscard]] bool HasAmmo() const { return _ammoAmount > 0; }
    void AddAmmo(int amount) { _ammoAmount += amount; }
    [[nodiscard]] int AmmoAmount() const { return _ammoAmount; }
    [[nodiscard]] float ReloadTime() const { return _reloadTime; }
    [[nodiscard]] Weapon* ActiveWeapon() const { return _activeWeapon.get(); }

    // Raised when a shot uses the last ammunition.
    platform::Event<ShootSystem> NotEnoughAmmo;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void OnWeaponChange();
    void TryShoot();
    void Shoot(const platform::Vec3& enemyPosition);

    float _reloadTime = 0.0f;  // seconds before the next shot may go
    platform::Handle<Weapon> _activeWeapon;
    platform::Subscription _weaponChanged;
};

}  // namespace Scripts::Weapons
