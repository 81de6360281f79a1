/*
 * Converts the configured angles once, at creation, and reapplies the result each update, so later
 * changes to _target have no effect.
 */
#include "loot/AlwaysRotation.h"

namespace Scripts::Loot {

void AlwaysRotation::OnCreate() {
    _rotation = platform::Euler(_target);
}

void AlwaysRotation::OnUpdate() {
    transform().SetRotation(_rotation);
}

}  // namespace Scripts::Loot
