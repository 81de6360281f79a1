/*
 * Turns a touched collider into the figure's PlayerData, answering null for every collider that is
 * not a character controller.
 */
#include "fields/PlayerContact.h"

#include "core/PlayerData.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/GameObject.h"

PlayerData* PlayerDataOf(const platform::Collider& collider) {
    if (dynamic_cast<const platform::CharacterController*>(&collider) == nullptr) {
        return nullptr;
    }
    return collider.gameObject().GetComponent<PlayerData>();
}
