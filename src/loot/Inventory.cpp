#include "loot/Inventory.h"

#include <stdexcept>
#include <string>

#include "loot/LootItem.h"
#include "platform/core/Log.h"
#include "platform/core/Saturating.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace Scripts::Loot {

void Inventory::OnCreate() {
    _baseCapacity = MaxCount;
}

bool Inventory::CanPickup(const LootItem& item) const {
    if (Count() >= MaxCount) {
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
    _heights.push_back(item.Height);
}

LootItem& Inventory::Take() {
    if (LootItem* item = TakeTop()) {
        return *item;
    }
    throw std::logic_error("Inventory.Take on an empty stack");
}

LootItem* Inventory::TakeTop() {
    // Items destroyed while on the stack (by a restart, or by whoever owned them) come off as
    // they are found, each with the height it was given, so the count and the height agree.
    while (!PortableObjects.empty()) {
        LootItem* item = PortableObjects.back().get();
        PortableObjects.pop_back();
        _currentHeight -= HeightOfTop(item);
        if (PortableObjects.empty()) {
            _currentHeight = 0.0f;
        }
        Taken.Raise();
        if (item != nullptr) {
            item->StopFlight();
            return item;
        }
    }
    return nullptr;
}

float Inventory::HeightOfTop(const LootItem* item) {
    // The list is public, so the heights kept beside it may be shorter than it.
    float height = item != nullptr ? item->Height : 0.0f;
    if (_heights.size() > PortableObjects.size()) {
        height = _heights.back();
        _heights.pop_back();
    }
    return height;
}

void Inventory::Clear() {
    Taken.Raise();
    PortableObjects.clear();
    _heights.clear();
    _currentHeight = 0.0f;
}

void Inventory::Upgrade(int addValue) {
    bool held = false;
    MaxCount = platform::SaturatingAdd(_baseCapacity, addValue, &held);
    if (held) {
        scene().log().Warning("Inventory on '" + gameObject().name() + "': capacity " +
                              std::to_string(_baseCapacity) + " + " + std::to_string(addValue) +
                              " is beyond the range of int; held at " + std::to_string(MaxCount));
    }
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
