/*
 * Carries a shot from the muzzle to a flying bullet. The holder's Gun transform gives the position
 * and forward; ShootBullet clones the prototype there, sets its damage, turns it, pushes it and
 * books its removal. Subclasses reuse that step and choose how many bullets go and when the sound
 * plays.
 */
#include "weapons/Weapon.h"

#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "weapons/Bullet.h"
#include "weapons/WeaponHolder.h"

namespace Scripts::Weapons {

platform::GameObject* Weapon::Exit() const {
    return &_weaponHolder->Gun->gameObject();
}

platform::Vec3 Weapon::MuzzlePosition() const {
    return Exit()->transform().position();
}

platform::Vec3 Weapon::MuzzleForward() const {
    return Exit()->transform().forward();
}

void Weapon::Shoot(const platform::Vec3& /*enemyPosition*/, const platform::Vec3& exitPoint,
                   int force) {
    ShootBullet(MuzzleForward(), exitPoint, force, false);
    _weaponHolder->PlayShoot(1);
}

void Weapon::Upgrade() {
    // ShootSystem reads this at the moment of firing, so the gain counts from the next shot.
    _force += 2;
}

platform::GameObject* Weapon::ShootBullet(const platform::Vec3& forward,
                                          const platform::Vec3& exitPoint, int force,
                                          bool soundBeforePush) {
    // Dropping y before normalizing keeps the impulse at _bulletSpeed however far the muzzle
    // tilts. A vertical muzzle has no level part, hence the zero check before LookRotation.
    const platform::Vec3 direction = platform::Normalized({forward.x, 0.0f, forward.z});
    platform::GameObject& clone =
        scene().Clone(_bulletPrototype, exitPoint, platform::QuatIdentity);
    UpdateForce(clone, force);
    if (direction != platform::VecZero) {
        clone.transform().SetRotation(platform::LookRotation(direction));
    }
    if (soundBeforePush) {
        PlaySound();
    }
    if (auto* body = clone.GetComponent<platform::Rigidbody>()) {
        body->AddForce(direction * _bulletSpeed, platform::ForceMode::Impulse);
    }
    if (!soundBeforePush) {
        PlaySound();
    }
    // A delayed removal: the returned clone must not be kept past _bulletLifetime, and an impact
    // may end it sooner.
    scene().Destroy(clone, _bulletLifetime);
    return &clone;
}

void Weapon::UpdateForce(platform::GameObject& clone, int force) {
    if (auto* bullet = clone.GetComponent<Bullet>()) {
        bullet->Force = force;
    }
}

void Weapon::PlaySound() {
    if (_weaponSound) {
        System<platform::Audio>().PlayClipAtPoint(_weaponSound, transform().position(), 1.0f);
    }
}

}  // namespace Scripts::Weapons
