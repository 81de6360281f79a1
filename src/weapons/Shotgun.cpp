/*
 * Fires a level fan: whole-degree offsets turn the muzzle's forward about the up axis, and the
 * base class launches a pellet along each result.
 */
#include "weapons/Shotgun.h"

#include "weapons/WeaponHolder.h"

namespace Scripts::Weapons {

std::vector<int> Shotgun::PelletAngles() const {
    std::vector<int> angles;
    if (_bulletAmount <= 0) {
        return angles;
    }
    // Integer division truncating towards zero: 2 pellets at 5° give -2° and +3°.
    int angle = -((_bulletAmount - 1) * _angleStep / 2);
    // Three pellets at 5° start at -(2 * 5 / 2) = -5 and go on to 0 and 5.
    for (int i = 0; i < _bulletAmount; ++i) {
        angles.push_back(angle);
        angle += _angleStep;
    }
    return angles;
}

void Shotgun::Shoot(const platform::Vec3& /*enemyPosition*/, const platform::Vec3& exitPoint,
                    int force) {
    const platform::Vec3 forward = MuzzleForward();
    for (const int angle : PelletAngles()) {
        const platform::Vec3 pellet =
            platform::AngleAxis(static_cast<float>(angle), platform::VecUp) * forward;
        ShootBullet(pellet, exitPoint, force, true);
    }
    _weaponHolder->PlayShoot(_bulletAmount);
}

// Replaces the base upgrade, so damage per pellet stays as it was.
void Shotgun::Upgrade() {
    _bulletAmount += 1;
}

}  // namespace Scripts::Weapons
