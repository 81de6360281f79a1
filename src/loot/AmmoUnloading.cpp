/*
 * Runs one routine per visit that moves items between two stacks. Entering with ammunition starts
 * it, and leaving or an empty stack ends it.
 */
#include "loot/AmmoUnloading.h"

#include "loot/Inventory.h"
#include "loot/LootItem.h"
#include "loot/PlayerContact.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace Scripts::Loot {

void AmmoUnloading::OnTriggerEnter(platform::Collider& other) {
    Scripts::Loot::Inventory* stack = FigureStackOf(other);
    if (stack == nullptr || !stack->HasItems() || stack->CurrentItemType != LootType::Ammo) {
        return;
    }
    // Ends an earlier run first, so that two routines never drain the stack at double speed.
    StopUnloading();
    _ammoTaking = StartRoutine(Unloading(stack));
}

void AmmoUnloading::OnTriggerLeave(platform::Collider& other) {
    if (PlayerDataOf(other) != nullptr) {
        StopUnloading();
    }
}

void AmmoUnloading::OnDeactivate() {
    _ammoTaking = {};
}

void AmmoUnloading::StopUnloading() {
    StopRoutine(_ammoTaking);
    _ammoTaking = {};
}

platform::Routine AmmoUnloading::Unloading(platform::Handle<Scripts::Loot::Inventory> stack) {
    for (;;) {
        if (!stack || !stack->HasItems()) {
            co_return;
        }
        // The wait comes before the take, so leaving during it keeps the item on the figure's
        // stack; 12 items need about 1.2 s.
        co_await platform::WaitForSeconds{StepSeconds};
        // The figure may have died on the volume, or the stack been cleared, meanwhile.
        if (!stack || !stack->HasItems()) {
            co_return;
        }
        LootItem* item = stack->TakeTop();
        if (item == nullptr) {
            co_return;
        }
        // No wait separates this from TakeTop, so stopping the routine cannot strand an item
        // between the stacks.
        Inventory->Pickup(*item);
    }
}

}  // namespace Scripts::Loot
