#include "loot/ActionAmmoTrigger.h"

#include "loot/Inventory.h"
#include "loot/LootItem.h"
#include "loot/PlayerContact.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace Scripts::Loot {

namespace {

// A stack that can take ammunition now: empty, or already carrying ammunition.
bool TakesAmmo(const Inventory& stack) {
    return !stack.HasItems() || stack.CurrentItemType == LootType::Ammo;
}

}  // namespace

void ActionAmmoTrigger::OnTriggerEnter(platform::Collider& other) {
    Inventory* stack = FigureStackOf(other);
    if (stack == nullptr) {
        return;
    }
    StopTaking();
    _ammoTaking = StartRoutine(AmmoTaking(stack));
}

void ActionAmmoTrigger::OnTriggerLeave(platform::Collider& other) {
    if (PlayerDataOf(other) != nullptr) {
        StopTaking();
    }
}

void ActionAmmoTrigger::OnDeactivate() {
    _ammoTaking = {};
}

void ActionAmmoTrigger::StopTaking() {
    StopRoutine(_ammoTaking);
    _ammoTaking = {};
}

platform::Routine ActionAmmoTrigger::AmmoTaking(platform::Handle<Inventory> stack) {
    // Ammunition put on banknotes would turn the stack to ammunition: the notes would be fired by
    // a turret or destroyed by the next zone change instead of banked. Banking empties the stack
    // within about a second, so the filling waits for that.
    while (stack && !TakesAmmo(*stack)) {
        co_await platform::WaitForNextFrame{};
    }
    if (!stack) {
        co_return;
    }
    const int capacity = stack->MaxCount;
    const int free = capacity - stack->Count();
    const float stepWait = capacity > 0 ? FillSeconds / static_cast<float>(capacity) : 0.0f;
    StartTaking.Raise();
    for (int i = 0; i < free; ++i) {
        co_await platform::WaitForSeconds{stepWait};
        if (!stack || !TakesAmmo(*stack)) {
            co_return;
        }
        platform::Random& random = scene().random();
        const platform::Vec3 at =
            AmmoTakingPoint->position() + random.InsideUnitSphere() * SpawnInRadius;
        platform::GameObject& clone = scene().Clone(AmmoPrefab, at, random.Rotation());
        if (auto* item = clone.GetComponent<LootItem>()) {
            stack->Pickup(*item);
        }
    }
    DoneTaking.Raise();
}

}  // namespace Scripts::Loot
