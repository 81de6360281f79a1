/*
 * Takes a snapshot of a run from the scene and the loot factory service, and turns it into one
 * line of text. Reading changes nothing, and a source that is not found leaves its numbers at 0,
 * so a snapshot can be taken before the level is complete.
 */
#include "app/autopilot/PlayProgress.h"

#include "characters/Health.h"
#include "core/AllServices.h"
#include "core/PlayerData.h"
#include "loot/AbsorbMoney.h"
#include "loot/LootFactory.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"
#include "weapons/TurretAmmoStorage.h"

namespace app {

PlayProgress ReadPlayProgress(const platform::Scene& scene) {
    PlayProgress progress;
    if (const auto* player = scene.FindObjectOfType<Scripts::Characters::Player>(true)) {
        if (const auto* wallet = player->GetComponent<PlayerData>()) {
            progress.coins = wallet->Coins();
        }
        if (const auto* health = player->HealthComponent()) {
            progress.health = health->Current;
            progress.healthTotal = health->Total;
        }
    }
    if (const auto* banking = scene.FindObjectOfType<Scripts::Loot::AbsorbMoney>(true)) {
        progress.coinsBanked = banking->CoinsBanked();
    }
    if (const auto* factory =
            Scripts::Infrastructure::AllServices::Instance().Find<Scripts::Loot::LootFactory>()) {
        progress.kills = factory->MonstersKilled();
    }
    // The list is asked for with true and then filtered here, so a turret counts only while it and
    // its parents are active.
    for (const auto* turret : scene.FindObjectsOfType<Scripts::Weapons::TurretAmmoStorage>(true)) {
        progress.turrets += turret->gameObject().activeInHierarchy() ? 1 : 0;
    }
    return progress;
}

// Zeros are printed like other values: an empty snapshot reads "coins 0 (banked 0), kills 0,
// turrets 0, health 0/0".
std::string Describe(const PlayProgress& progress) {
    return "coins " + std::to_string(progress.coins) + " (banked " +
           std::to_string(progress.coinsBanked) + "), kills " + std::to_string(progress.kills) +
           ", turrets " + std::to_string(progress.turrets) + ", health " +
           std::to_string(progress.health) + "/" + std::to_string(progress.healthTotal);
}

}  // namespace app
