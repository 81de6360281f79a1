#pragma once

class PlayerData;

namespace platform {
class Collider;
}
namespace Scripts::Loot {
class Inventory;
}

// The figure's data when `collider` is the figure's own character controller, else null. Fields
// and volumes ask this, so that the figure's pick-up sphere does not count as a second visit.
[[nodiscard]] PlayerData* PlayerDataOf(const platform::Collider& collider);

// The stack the figure carries (its first Inventory) when `collider` is its controller, else null.
[[nodiscard]] Scripts::Loot::Inventory* FigureStackOf(const platform::Collider& collider);
