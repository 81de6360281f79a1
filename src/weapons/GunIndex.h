#pragma once

#include <cstdint>

// The gun the figure carries, as the player data keeps it (PlayerData::CurrentWeapon) and the gun
// shop orders its panels. WeaponType numbers the same guns in another order.
enum class GunIndex : std::int32_t {
    Pistol = 0,
    Shotgun = 1,
    Smg = 2,
};
