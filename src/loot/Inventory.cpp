#include "loot/Inventory.h"

#include <stdexcept>

#include "loot/LootItem.h"

namespace Scripts::Loot {

void Inventory::OnCreate() {
    _baseCapacity = MaxCount;
}

bool Inventory::CanPickup(const LootItem& item) const {
    if (MaxCount - Count() <= 0) {
        return false;
    }
    if (Count() > 0 && item.Type != CurrentItemType) {
        return false;
    }
    return !item.IsPicked;
}

void Inventory::Pickup(LootItem& item) {
    if (!HasItems()) {
        _currentHeight = 0.0f;
    }
    Append(item);
    item.Pickup(*this, _currentHeight);
    _currentHeight += item.Height;
    Added.Raise();
}

void Inventory::Append(LootItem& item) {
    CurrentItemType = item.Type;
    PortableObjects.emplace_back(&item);
}

LootItem& Inventory::Take() {
    if (PortableObjects.empty()) {
        throw std::logic_error("Inventory.Take on an empty stack");
    }
    LootItem* item = PortableObjects.back().get();
    PortableObjects.pop_back();
    if (item == nullptr) {
        throw std::logic_error("Inventory.Take: the top item is gone");
    }
    _currentHeight -= item->Height;
    Taken.Raise();
    return *item;
}

void Inventory::Clear() {
    Taken.Raise();
    PortableObjects.clear();
    _currentHeight = 0.0f;
}

void Inventory::Upgrade(int addValue) {
    MaxCount = _baseCapacity + addValue;
}

void Inventory::DropAll() {
    for (const auto& item : PortableObjects) {
        if (item) {
            item->Drop();
        }
    }
    Clear();
}

}  // namespace Scripts::Loot
