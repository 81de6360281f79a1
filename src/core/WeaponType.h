#pragma once

// The gun a shop upgrade improves. Not the gun index of PlayerData (0 pistol, 1 shotgun, 2 SMG).
enum class WeaponType {
    Rifle = 0,           // the pistol
    AutomaticRifle = 1,  // the SMG rifle
    Shotgun = 2,
};
