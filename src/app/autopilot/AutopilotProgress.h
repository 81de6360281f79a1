#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/autopilot/AutopilotGoal.h"

namespace app {

// The goals that take the game forward beyond the base: open the mine, gather its gems, open
// the zones, free the hostages and shop. Their priorities, among the standard goals':
//   a shop window shown 99, standing on a hostage or a zone field 86, open a zone 65,
//   open the mine 62, gather gems and walk to a hostage 52, walk to a shop 55.
// `seed` decides when the shopper watches an advertisement for what it cannot afford.
[[nodiscard]] std::vector<std::unique_ptr<AutopilotGoal>> ProgressGoals(std::uint64_t seed);

}  // namespace app
