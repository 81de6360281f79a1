#pragma once

#include "platform/effects/ParticleEffect.h"

namespace level {

// The particle effects of the level, each one row of a table.
enum class Effect {
    MuzzleFlash,    // a gun's shot, at its muzzle
    Shells,         // spent cases thrown aside, one per shot
    Heal,           // the figure's regeneration
    Impact,         // a bullet's end; plays as it is made
    PickUpSparkle,  // a banknote picked up
    TurretFlash,    // a turret's shot, at its muzzle
    BankBurst,      // a banknote banked, where it arrives under the counter
};

[[nodiscard]] platform::ParticleSettings EffectSettings(Effect effect);

}  // namespace level
