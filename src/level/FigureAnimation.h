#pragma once

#include <memory>

namespace platform {
class AnimatorController;
}

namespace level {

// The figure's animator: locomotion blended by its velocity (with footsteps), a death that ends
// by bringing it back, and three weapon pose layers of which one holds at a time.
[[nodiscard]] std::shared_ptr<const platform::AnimatorController> FigureAnimatorController();

// A monster's animator: walking by speed, a strike with its hit moment, a hit and a death.
[[nodiscard]] std::shared_ptr<const platform::AnimatorController> MonsterAnimatorController();

}  // namespace level
