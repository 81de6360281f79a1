#pragma once

namespace platform {
class GameObject;
}

namespace level {

struct TurretField;

// A field's pad: a slate slab over the foot of its volume, for every field that stands on one.
void DressFieldPad(platform::GameObject& field);

// A field's floating label, drawn larger than the default to read from the game camera;
// stacked labels half a unit apart stay apart.
void DressFieldLabel(platform::GameObject& holder);

// A stack of a field's labels, as large as a turret's price.
void DressFieldLabelStack(platform::GameObject& holder);

// A shop's field: its pad in the shops' purple, under the shop's name.
void DressShopField(platform::GameObject& field);

// A turret field: its pad with the ring of lamps that fills as the price is paid and a price
// label that reads from afar; the turret with its turning head and twin barrels, its
// out-of-ammunition sign and the pad its crates are unloaded on.
void DressTurretField(const TurretField& field);

}  // namespace level
