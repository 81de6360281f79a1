#pragma once

namespace platform {
class Physics;
}

namespace level {

// The physics layers of the level and who meets whom.
namespace Layers {
inline constexpr int Default = 0;   // ground, rock, outer walls
inline constexpr int Player = 8;    // the figure's controller
inline constexpr int Enemy = 9;     // monsters and the boss
inline constexpr int Bullet = 10;   // touches enemies only
inline constexpr int Wall = 11;     // the base's wall segments
inline constexpr int Loot = 12;     // banknotes, ammunition, gems
inline constexpr int Zone = 13;     // volumes the figure walks into: shoot areas, gates, fields
inline constexpr int PickUp = 14;   // the figure's pick-up zone: touches loot only
inline constexpr int Barrier = 15;  // zone barriers: block the figure, nothing else
}  // namespace Layers

// Sets the collision matrix for the layers above.
void ConfigureLayers(platform::Physics& physics);

}  // namespace level
