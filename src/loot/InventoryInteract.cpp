#include "loot/InventoryInteract.h"

#include "core/GameState.h"
#include "loot/Inventory.h"
#include "loot/LootItem.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace Scripts::Loot {

using Scripts::Infrastructure::GameState;

void InventoryInteract::OnActivate() {
    _stateChanged = GameState::State().Changed.Subscribe([this] { FollowZoneState(); });
    // The zone state outlives a restart: a new figure may start in a state that is already safe,
    // and then no change is announced.
    FollowZoneState();
}

void InventoryInteract::OnDeactivate() {
    _stateChanged.Unsubscribe();
}

void InventoryInteract::FollowZoneState() {
    Zone->SetEnabled(!GameState::State().IsSafe());
}

void InventoryInteract::OnTriggerEnter(platform::Collider& other) {
    if (GameState::State().IsSafe()) {
        return;
    }
    auto* item = other.gameObject().GetComponentInParent<LootItem>();
    if (item != nullptr && Inventory->CanPickup(*item)) {
        Inventory->Pickup(*item);
    }
}

}  // namespace Scripts::Loot
