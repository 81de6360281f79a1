/*
 * Plays a gun's muzzle flash and throws out the given number of shells, skipping whichever effect
 * is not set.
 */
#include "weapons/WeaponHolder.h"

#include "platform/effects/ParticleEffect.h"

namespace Scripts::Weapons {

void WeaponHolder::PlayShoot(int countOfBullet) {
    if (_fireParticles) {
        _fireParticles->Play();
    }
    if (_shellParticles) {
        _shellParticles->Emit(countOfBullet);
    }
}

}  // namespace Scripts::Weapons
