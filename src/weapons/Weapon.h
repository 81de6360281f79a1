#pragma once

#include <memory>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"
#include "platform/scene/Template.h"

namespace platform {
class AudioClip;
class GameObject;
}  // namespace platform

namespace Scripts::Weapons {

class WeaponHolder;

// A gun: clones its bullet at the muzzle and pushes it along the muzzle's level forward.
class Weapon : public platform::Component {
public:
    // set in the scene
    platform::Required<platform::Template> _bulletPrototype{"_bulletPrototype"};
    float _bulletSpeed = 0.0f;  // size of the impulse given to each bullet
    int _force = 1;             // damage per bullet; +2 per upgrade
    platform::Required<WeaponHolder> _weaponHolder{"_weaponHolder"};
    float _reloadTimeConfiguration = 3.0f;  // seconds between two shots
    float _bulletLifetime = 2.0f;           // seconds a bullet lives if nothing stops it
    std::shared_ptr<const platform::AudioClip> _weaponSound;

    // The muzzle's object.
    [[nodiscard]] platform::GameObject* Exit() const;
    // Where bullets appear and where they fly: the muzzle's.
    [[nodiscard]] platform::Vec3 MuzzlePosition() const;
    [[nodiscard]] platform::Vec3 MuzzleForward() const;

    // Fires once from `exitPoint` with bullets of damage `force`. The direction is always the
    // muzzle's; `enemyPosition` does not steer.
    virtual void Shoot(const platform::Vec3& enemyPosition, const platform::Vec3& exitPoint,
                       int force);
    virtual void Upgrade();

protected:
    // Launches one bullet along `forward` (levelled); plays the sound between the turn and the
    // push when `soundBeforePush` is set, else after the push.
    platform::GameObject* ShootBullet(const platform::Vec3& forward,
                                      const platform::Vec3& exitPoint, int force,
                                      bool soundBeforePush);
    void UpdateForce(platform::GameObject& clone, int force);
    void PlaySound();
};

}  // namespace Scripts::Weapons
