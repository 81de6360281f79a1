/*
 * Describes the loot in play: what the player carries, the factory's count against its maximum,
 * and the loot items in the scene. DumpLoot looks the factory up once and uses it both for its own
 * section and to tell which items it made. The stack and the factory become null when absent,
 * while the items remain an array.
 */
#include "app/dump/DumpLoot.h"

#include <nlohmann/json.hpp>

#include "app/dump/Dump.h"
#include "core/AllServices.h"
#include "loot/Inventory.h"
#include "loot/InventoryMaxMessageUI.h"
#include "loot/LootFactory.h"
#include "loot/LootItem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"

namespace app {

namespace {

using Scripts::Loot::LootFactory;

// May return null when no factory is registered; DumpLoot and Items both test for that.
LootFactory* Factory() {
    return Scripts::Infrastructure::AllServices::Instance().Find<LootFactory>();
}

// Null when there is no Player or when the Player has no Inventory; the output does not tell the
// two apart.
nlohmann::ordered_json Stack(platform::Scene& scene) {
    auto* player = scene.FindObjectOfType<Scripts::Characters::Player>(true);
    const Scripts::Loot::Inventory* stack =
        player != nullptr ? player->GetComponent<Scripts::Loot::Inventory>() : nullptr;
    if (stack == nullptr) {
        return nullptr;
    }
    bool fullSign = false;
    // The sign is searched for among the player's children. Without one the flag keeps its initial
    // false, the same as a sign that is not shown.
    if (const auto* sign =
            player->gameObject().GetComponentInChildren<Scripts::Loot::InventoryMaxMessageUI>(
                true)) {
        fullSign = sign->IsShown();
    }
    return {{"kind", Scripts::Loot::ToString(stack->CurrentItemType)},
            {"count", stack->Count()},
            {"capacity", stack->MaxCount},
            {"height", stack->CurrentHeight()},
            {"fullSignShown", fullSign}};
}

// A null factory is accepted: the items are still listed, each with "factoryMade" false.
nlohmann::ordered_json Items(platform::Scene& scene, const LootFactory* factory) {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const Scripts::Loot::LootItem* item :
         scene.FindObjectsOfType<Scripts::Loot::LootItem>(true)) {
        const platform::Vec3 at = item->transform().position();
        items.push_back(
            {{"name", item->gameObject().name()},
             {"kind", Scripts::Loot::ToString(item->Type)},
             {"value", item->Value},
             {"picked", item->IsPicked},
             {"flying", item->IsFlying()},
             {"factoryMade", factory != nullptr && factory->IsFactoryMade(item->gameObject())},
             {"position", DumpVector(at)}});
    }
    return items;
}

}  // namespace

nlohmann::ordered_json DumpLoot(platform::Scene& scene) {
    const LootFactory* factory = Factory();
    nlohmann::ordered_json loot;
    loot["stack"] = Stack(scene);
    loot["factory"] = factory != nullptr ? nlohmann::ordered_json{{"count", factory->Spawned()},
                                                                  {"maximum", factory->Maximum()}}
                                         : nlohmann::ordered_json(nullptr);
    loot["items"] = Items(scene, factory);
    return loot;
}

}  // namespace app
