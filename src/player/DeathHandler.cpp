/*
 * Registers an operation under the name "OnDeath" and forwards each call to the player's Reborn.
 */
#include "player/DeathHandler.h"

#include "player/Player.h"

namespace Scripts::Characters {

DeathHandler::DeathHandler() {
    DefineOperation("OnDeath", [this](const platform::OperationCall&) { OnDeath(); });
}

void DeathHandler::OnDeath() {
    _player->Reborn();
}

}  // namespace Scripts::Characters
