#include "characters/Health.h"

#include <algorithm>

#include "platform/core/Saturating.h"

namespace Scripts::Characters {

void Health::TakeDamage(int damage) {
    DamageTaken.Raise(damage);
    // Worked out wide: no damage or healing, however large, wraps the hit points round.
    Current = std::max(platform::SaturatingSubtract(Current, damage), 0);
    Changed.Raise(Current);
}

void Health::Heal(int power) {
    Healed.Raise(power);
    Current = std::min(platform::SaturatingAdd(Current, power), Total);
    Changed.Raise(Current);
}

}  // namespace Scripts::Characters
