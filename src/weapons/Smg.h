#pragma once

#include "weapons/Weapon.h"

namespace Scripts::Weapons {

// The SMG rifle: a single bullet with a doubled report.
class Smg : public Weapon {
public:
    void Shoot(const platform::Vec3& enemyPosition, const platform::Vec3& exitPoint,
               int force) override;
};

}  // namespace Scripts::Weapons
