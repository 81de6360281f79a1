/*
 * Listens to Health while active; testing for exactly 0 is enough because TakeDamage clamps there.
 */
#include "characters/Death.h"

namespace Scripts::Characters {

void Death::OnActivate() {
    _healthChanged = Health->Changed.Subscribe([this](int current) { OnHealthChanged(current); });
}

void Death::OnDeactivate() {
    _healthChanged.Unsubscribe();
}

void Death::OnHealthChanged(int current) {
    if (current == 0) {
        Happened.Raise(gameObject());
    }
}

}  // namespace Scripts::Characters
