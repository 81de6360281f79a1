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

// The built-in scene's ground, base walls with the gate posts, and the zones' areas on the
// ground, each drawn from its collider's box.
void DressBuiltinScene(platform::Scene& scene);

// A bundle of banknotes: the same model on the ground, in flight and on the figure's back.
void DressBanknote(platform::GameObject& note);

// An ammunition crate, as the ammunition point makes it and the figure carries it.
void DressAmmoCrate(platform::GameObject& crate);

// The ammunition point's pad and the pile of crates under its taking point (the point's
// ActionAmmoTrigger names it; without one the pile stands at the pad's back).
void DressAmmoPoint(platform::GameObject& point);

// A field's pad: a slate slab over the foot of its volume, for every field that stands on one.
void DressFieldPad(platform::GameObject& field);

// A field's floating label, drawn larger than the default to read from the game camera;
// stacked labels half a unit apart stay apart.
void DressFieldLabel(platform::GameObject& holder);

// A shop's field: its pad in the shops' purple, under the shop's name.
void DressShopField(platform::GameObject& field);

// A turret field: its pad with the ring of lamps that fills as the price is paid and a price
// label that reads from afar; the turret with its turning head and twin barrels, its
// out-of-ammunition sign and the pad its crates are unloaded on.
void DressTurretField(const TurretField& field);

}  // namespace level
