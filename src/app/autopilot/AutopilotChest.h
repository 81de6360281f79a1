#pragma once

#include <cstdint>
#include <memory>

#include "app/autopilot/AutopilotGoal.h"

namespace app {

// Opens the chest that is out: walks to it (52, as to a hostage), stands on it (86) and, with
// its window up (99), claims at once or now and then (one opening in three, drawn from `seed`)
// spins the wheel first, waiting for the advertisement and the wheel before it claims.
[[nodiscard]] std::unique_ptr<AutopilotGoal> ChestGoal(std::uint64_t seed);

}  // namespace app
