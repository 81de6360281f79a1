#pragma once

#include <string>

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace level {

struct Figure;

// The figure's model: a low-poly soldier whose limbs the animator's pose moves, and its three
// gun models.
void DressFigure(const Figure& figure);

// A monster's model by its kind: colour and build by name, everything scaled by its size.
void DressMonster(platform::GameObject& root, const std::string& kind, float size);

// The built-in scene's ground, base walls with the gate posts, and the zones' areas on the
// ground, each drawn from its collider's box.
void DressBuiltinScene(platform::Scene& scene);

}  // namespace level
