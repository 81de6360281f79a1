#pragma once

#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"
#include "platform/scene/Transform.h"

namespace platform {
class ParticleEffect;
}

namespace Scripts::Weapons {

// A gun model: its muzzle, its muzzle flash and its ejected shells.
class WeaponHolder : public platform::Component {
public:
    // set in the scene
    platform::Handle<platform::ParticleEffect> _fireParticles;
    platform::Handle<platform::ParticleEffect> _shellParticles;
    platform::Required<platform::Transform> Gun{
        "Gun"};  // the muzzle: bullets appear here and fly forward

    // One flash, one shell per bullet.
    void PlayShoot(int countOfBullet);
};

}  // namespace Scripts::Weapons
