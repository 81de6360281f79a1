#pragma once

#include <string>

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace level {

struct Figure;
struct TurretField;

// The figure's model: a low-poly soldier whose limbs the animator's pose moves, and its three
// gun models.
void DressFigure(const Figure& figure);

// A monster's model by its kind: colour and build by name, everything scaled by its size.
void DressMonster(platform::GameObject& root, const std::string& kind, float size);

// A turret (base, turning head, barrel) and its field's pad.
void DressTurretField(const TurretField& field);
// Loot: a bundle of banknotes, an ammunition crate; the ammunition point's pad with its pile.
void DressBanknote(platform::GameObject& root);
void DressAmmoCrate(platform::GameObject& root);
void DressAmmoPoint(platform::GameObject& point);

// The built-in scene's ground, base walls with the gate posts, and the zones' areas on the
// ground, each drawn from its collider's box.
void DressBuiltinScene(platform::Scene& scene);

}  // namespace level
