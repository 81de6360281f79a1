#pragma once

namespace platform {
class Scene;
}

namespace level {

struct Figure;

// The figure's model: a low-poly soldier whose limbs the animator's pose moves, and its three
// gun models.
void DressFigure(const Figure& figure);

// The built-in scene's ground, base walls with the gate posts, and the zones' areas on the
// ground, each drawn from its collider's box.
void DressBuiltinScene(platform::Scene& scene);

}  // namespace level
