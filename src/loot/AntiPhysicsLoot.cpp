/*
 * Follows the item's Picked and Dropped events while active, switching gravity and the kinematic
 * state together so that a carried body is not moved by forces.
 */
#include "loot/AntiPhysicsLoot.h"

#include "loot/LootDrop.h"
#include "loot/LootItem.h"
#include "platform/physics/Rigidbody.h"

namespace Scripts::Loot {

void AntiPhysicsLoot::OnActivate() {
    _picked = Item->Picked.Subscribe([this] { OnPicked(); });
    _dropped = Item->Dropped.Subscribe([this] { OnDropped(); });
}

void AntiPhysicsLoot::OnDeactivate() {
    _picked.Unsubscribe();
    _dropped.Unsubscribe();
}

void AntiPhysicsLoot::OnPicked() {
    Body->SetUseGravity(false);
    Body->SetKinematic(true);
    // A launch still under way stops here.
    if (Drop) {
        // Drop is optional, hence the test before it is disabled.
        Drop->SetEnabled(false);
    }
}

void AntiPhysicsLoot::OnDropped() {
    Body->SetUseGravity(true);
    Body->SetKinematic(false);
}

}  // namespace Scripts::Loot
