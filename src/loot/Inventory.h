#pragma once

#include <vector>

#include "loot/LootType.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"
#include "platform/scene/Transform.h"

namespace Scripts::Loot {

class LootItem;

// A visible stack of one kind of loot, on the figure's back and in every turret. Items rest one
// above the other along the container's up direction; they go on and come off at the top.
class Inventory : public platform::Component {
public:
    // set in the scene
    platform::Required<platform::Transform> Container{"Container"};  // the base of the stack
    LootType CurrentItemType = LootType::Money;                      // kept when the stack empties
    int MaxCount = 0;

    // bottom first; the last is the top
    std::vector<platform::Handle<LootItem>> PortableObjects;

    [[nodiscard]] int Count() const { return static_cast<int>(PortableObjects.size()); }
    [[nodiscard]] bool HasSpace() const { return Count() < MaxCount; }
    [[nodiscard]] bool HasItems() const { return Count() > 0; }
    // The height at which the next item will rest, world units.
    [[nodiscard]] float CurrentHeight() const { return _currentHeight; }
    [[nodiscard]] int BaseCapacity() const { return _baseCapacity; }

    // Room left, the same kind (unless empty), and not already on a stack.
    [[nodiscard]] bool CanPickup(const LootItem& item) const;
    // Puts the item on top and starts its flight; checks neither room nor kind.
    void Pickup(LootItem& item);
    void Append(LootItem& item);
    // Removes and returns the top item, which stays where it is, its flight onto the stack
    // stopped. Entries whose items are gone are taken off on the way. The stack must hold a
    // live item.
    LootItem& Take();
    // The same, or null when no live item is left (the stack is then empty).
    LootItem* TakeTop();
    // Empties the stack without touching the items.
    void Clear();
    // The capacity becomes the starting capacity + addValue (absolute, not cumulative), held to
    // the range of int with a warning.
    void Upgrade(int addValue);
    // Drops every item where it is and empties the stack.
    void DropAll();

    platform::Event<Inventory> Added;
    platform::Event<Inventory> Taken;

protected:
    void OnCreate() override;

private:
    float HeightOfTop(const LootItem* item);

    std::vector<float> _heights;  // each entry's height when it was put on
    float _currentHeight = 0.0f;
    int _baseCapacity = 0;
};

}  // namespace Scripts::Loot
