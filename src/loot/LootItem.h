#pragma once

#include "loot/LootType.h"
#include "platform/core/Event.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"

class PlayerData;

namespace platform {
class Transform;
}

namespace Scripts::Loot {

class Inventory;

// Anything the figure can carry on its back.
class LootItem : public platform::Component {
public:
    static constexpr float FlightDuration = 0.6f;  // seconds to fly onto a stack

    // set per template in the scene
    LootType Type = LootType::Money;
    float Height = 0.3f;  // thickness on a stack, world units
    int Value = 1;        // coins when banked
    bool IsPicked = false;

    platform::Event<LootItem> Picked;
    platform::Event<LootItem> Dropped;

    // A stack took the item: it flies to `currentHeight` above the stack's container.
    void Pickup(Inventory& inventory, float currentHeight);
    // Off the stack, keeping its world position. A flight still under way stops, so the item
    // never lands on a container it no longer belongs to.
    void Drop();
    // Stops the flight onto a stack, leaving the item where it is; taking an item off a stack
    // calls it, since the item's next owner moves it on.
    void StopFlight();
    [[nodiscard]] bool IsFlying() const;
    // Adds Value to the coins (whatever the kind), stops its tweens and destroys it.
    void AddValueTo(PlayerData& data);

    // The cubic ease-in-out, not clamped past 1.
    [[nodiscard]] static float InOut(float k);

private:
    platform::RoutineHandle _moving;

    platform::Routine Moving(platform::Handle<platform::Transform> target, float height);
};

}  // namespace Scripts::Loot
