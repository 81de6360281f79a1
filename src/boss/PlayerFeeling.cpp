/*
 * Looks the figure up once at start and afterwards answers from that handle, measuring the
 * distance anew on each call.
 */
#include "boss/PlayerFeeling.h"

#include "core/AllServices.h"
#include "core/PlayerProvider.h"
#include "monsters/Eyes.h"
#include "platform/scene/Transform.h"
#include "player/Player.h"

namespace Scripts::Boss {

void PlayerFeeling::OnStart() {
    auto* provider = Scripts::Infrastructure::AllServices::Instance()
                         .Find<Scripts::Infrastructure::PlayerProvider>();
    // With no provider or no body, Player stays as it was.
    if (provider != nullptr && provider->Body() != nullptr) {
        Player = &provider->Body()->gameObject();
    }
}

bool PlayerFeeling::IsPlayerNear() const {
    const platform::GameObject* player = Player.get();
    if (!Scripts::Monster::IsPresent(player)) {
        return false;
    }
    if (const auto* figure = player->GetComponent<Scripts::Characters::Player>();
        figure != nullptr && figure->IsDead) {
        return false;
    }
    // The comparison is strict, so the default FeelingDistance of 0 never counts as near.
    return glm::distance(player->transform().position(), transform().position()) < FeelingDistance;
}

}  // namespace Scripts::Boss
