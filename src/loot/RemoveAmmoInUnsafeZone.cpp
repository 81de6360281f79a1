/*
 * Destroys the items of a stack that is not money each time the game state raises Changed, then
 * clears the stack.
 */
#include "loot/RemoveAmmoInUnsafeZone.h"

#include "core/GameState.h"
#include "loot/Inventory.h"
#include "loot/LootItem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"

namespace Scripts::Loot {

void RemoveAmmoInUnsafeZone::OnActivate() {
    _stateChanged =
        Scripts::Infrastructure::GameState::State().Changed.Subscribe([this] { OnZoneChanged(); });
}

void RemoveAmmoInUnsafeZone::OnDeactivate() {
    _stateChanged.Unsubscribe();
}

void RemoveAmmoInUnsafeZone::OnZoneChanged() {
    if (Inventory->CurrentItemType == LootType::Money) {
        return;
    }
    auto& tweens = System<platform::Tweens>();
    for (const auto& item : Inventory->PortableObjects) {
        // An entry reads empty once its item is gone.
        if (item) {
            // Flight and tweens end before the item does, so that neither goes on moving an object
            // due for destruction.
            item->StopFlight();
            tweens.Kill(item->transform());
            scene().Destroy(item->gameObject());
        }
    }
    Inventory->Clear();
}

}  // namespace Scripts::Loot
