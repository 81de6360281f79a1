#pragma once

#include "platform/scene/Template.h"

namespace level {

// A banknote worth 1 coin, 0.3 thick on a stack: a small solid body on the Loot layer that leaps
// out when made, settles on the ground, and rides a stack without physics.
[[nodiscard]] platform::Template BanknoteTemplate();

}  // namespace level
