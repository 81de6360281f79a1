/*
 * Resolves a collider to the figure's data or carried stack, with one shared test deciding what
 * counts as the figure.
 */
#include "loot/PlayerContact.h"

#include "core/PlayerData.h"
#include "loot/Inventory.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/GameObject.h"

PlayerData* PlayerDataOf(const platform::Collider& collider) {
    // The collider's own type decides, so another collider on the same object gives null even
    // though PlayerData is there.
    if (dynamic_cast<const platform::CharacterController*>(&collider) == nullptr) {
        return nullptr;
    }
    return collider.gameObject().GetComponent<PlayerData>();
}

Scripts::Loot::Inventory* FigureStackOf(const platform::Collider& collider) {
    PlayerData* player = PlayerDataOf(collider);
    return player != nullptr
               ? player->gameObject().GetComponentInChildren<Scripts::Loot::Inventory>()
               : nullptr;
}
