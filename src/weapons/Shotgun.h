#pragma once

#include <vector>

#include "weapons/Weapon.h"

namespace Scripts::Weapons {

// Fires a fan of pellets about the world's up axis; an upgrade adds a pellet.
class Shotgun : public Weapon {
public:
    // set in the scene
    int _bulletAmount = 2;  // pellets per shot
    int _angleStep = 5;     // degrees between neighbouring pellets

    void Shoot(const platform::Vec3& enemyPosition, const platform::Vec3& exitPoint,
               int force) override;
    void Upgrade() override;

    // The pellets' angles in degrees, first to last.
    [[nodiscard]] std::vector<int> PelletAngles() const;
};

}  // namespace Scripts::Weapons
