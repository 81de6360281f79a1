/*
 * Applies damage and healing by clamping Current, and raises Changed even when the value stays the
 * same, as with a hit at 0.
 */
#include "player/Health.h"

#include <algorithm>

namespace Scripts::Characters {

void Health::TakeDamage(int damage) {
    DamageTaken.Raise(damage);
    Current = std::max(Current - damage, 0);
    Changed.Raise(Current);
}

void Health::Heal(int power) {
    Healed.Raise(power);
    Current = std::min(Current + power, Total);
    Changed.Raise(Current);
}

}  // namespace Scripts::Characters
