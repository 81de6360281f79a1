#pragma once

namespace platform {
class GameObject;
}
namespace Scripts::Loot {
class ActionAmmoTrigger;
}

namespace level {

// A bundle of banknotes: the same model on the ground, in flight and on the figure's back.
void DressBanknote(platform::GameObject& note);

// An ammunition crate, as the ammunition point makes it and the figure carries it.
void DressAmmoCrate(platform::GameObject& crate);

// A treasure chest standing on its field's pad, whose centre is `padCentre` above the ground.
void DressChest(platform::GameObject& chest, float padCentre);

// The ammunition point's pad and the pile of crates under its taking point.
void DressAmmoPoint(const Scripts::Loot::ActionAmmoTrigger& point);

}  // namespace level
