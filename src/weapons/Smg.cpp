/*
 * Fires the base weapon's single shot, then plays its sound a second time.
 */
#include "weapons/Smg.h"

namespace Scripts::Weapons {

void Smg::Shoot(const platform::Vec3& enemyPosition, const platform::Vec3& exitPoint, int force) {
    Weapon::Shoot(enemyPosition, exitPoint, force);
    PlaySound();
}

}  // namespace Scripts::Weapons
