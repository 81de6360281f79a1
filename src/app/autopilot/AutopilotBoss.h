#pragma once

#include <memory>

#include "app/autopilot/AutopilotGoal.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace app {

class Sight;

// The end-of-level screen's restart button, as the autopilot taps it.
inline constexpr const char* RestartButton = "End Screen Restart";

// Whether `enemy`, active, is the boss, which the autopilot fights by its own rule, not as a
// monster.
[[nodiscard]] bool IsBoss(const Sight& sight, const platform::GameObject& enemy);

// Fills the view's boss (while it lives) and whether the end-of-level screen is up.
void LookAtBoss(const Sight& sight, AutopilotView& view);

// Fighting the boss, once the way to it is open and the figure is strong enough: in gun range,
// out of its damage area, and off the ring marked for its landing before it comes down.
[[nodiscard]] std::unique_ptr<AutopilotGoal> BossFightGoal();
// The level won: a moment to see it, then restart.
[[nodiscard]] std::unique_ptr<AutopilotGoal> LevelCompleteGoal();

}  // namespace app
