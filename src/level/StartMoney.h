#pragma once

#include "platform/core/Math.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace level {

// The banknotes that wait outside the gate at the start: a 2 × 5 cluster around `center`,
// lying still (not launched) and not counted by the loot factory. Returns their parent, the
// opening flight's target.
platform::GameObject& BuildStartMoney(platform::Scene& scene, const platform::Vec3& center);

}  // namespace level
