/*
 * Builds the provider from the player object and keeps handles, so a figure that has since been
 * destroyed reads as null.
 */
#include "core/PlayerProvider.h"

#include "core/PlayerData.h"
#include "platform/scene/GameObject.h"

namespace Scripts::Infrastructure {

PlayerProvider::PlayerProvider(platform::Transform* body, PlayerData* data)
    : _body(body), _data(data) {}

std::shared_ptr<PlayerProvider> PlayerProvider::From(platform::GameObject& player) {
    return std::make_shared<PlayerProvider>(&player.transform(), player.GetComponent<PlayerData>());
}

}  // namespace Scripts::Infrastructure
