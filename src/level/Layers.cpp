#include "level/Layers.h"

#include "platform/physics/Physics.h"

namespace level {

void ConfigureLayers(platform::Physics& physics) {
    using namespace Layers;
    const int all[] = {Default, Player, Enemy, Bullet, Wall, Loot, Zone, PickUp, Barrier};
    for (const int a : all) {
        // Bullets end on enemies only; the pick-up zone sees loot only; zones and barriers
        // concern the figure only.
        physics.SetLayerCollision(Bullet, a, a == Enemy);
        physics.SetLayerCollision(PickUp, a, a == Loot);
        physics.SetLayerCollision(Zone, a, a == Player);
        physics.SetLayerCollision(Barrier, a, a == Player);
    }
    // The figure walks through loot lying on the ground; its pick-up zone takes it.
    physics.SetLayerCollision(Player, Loot, false);
}

}  // namespace level
