#pragma once

#include <memory>
#include <vector>

#include "app/autopilot/AutopilotGoal.h"

namespace app {

// The goals that play as the tutorial leads: while its caption asks for an upgrade, to the shop
// its mark points at and the upgrade it asks for; while it asks for a turret or its ammunition,
// to the field or the turret it marks, not the one the standard goals would pick. The other
// steps (money, ammunition, the fight, the way home, the mine) are what the standard goals do
// anyway. Priorities: in the gun shop with an upgrade to tap 99.5, unloading at the marked
// turret 71, building the marked field 61, walking to the shop the caption names 57.
[[nodiscard]] std::vector<std::unique_ptr<AutopilotGoal>> TutorialGoals();

}  // namespace app
