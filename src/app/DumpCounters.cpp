/*
 * Collects a few progress counts from wherever the game keeps them: a service, two scene objects
 * and the turrets. A count whose owner is absent comes out as 0, so 0 can mean either "none yet"
 * or "no such object".
 */
#include "app/DumpCounters.h"

#include <nlohmann/json.hpp>

#include "core/AllServices.h"
#include "loot/AbsorbMoney.h"
#include "loot/LootFactory.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"
#include "weapons/TurretAmmoStorage.h"

namespace app {

nlohmann::ordered_json DumpCounters(platform::Scene& scene) {
    using Scripts::Loot::LootFactory;
    const LootFactory* factory =
        Scripts::Infrastructure::AllServices::Instance().Find<LootFactory>();
    // Passing true finds switched-off objects too, so a count is still read while its owner is
    // inactive.
    const auto* banking = scene.FindObjectOfType<Scripts::Loot::AbsorbMoney>(true);
    const auto* figure = scene.FindObjectOfType<Scripts::Characters::Player>(true);
    // A turret stands switched off until its field is paid, and is never taken down.
    int turretsBuilt = 0;
    for (const auto* turret : scene.FindObjectsOfType<Scripts::Weapons::TurretAmmoStorage>(true)) {
        // With three turrets in the scene and one field paid, this gives 1.
        turretsBuilt += turret->gameObject().activeInHierarchy() ? 1 : 0;
    }
    return {{"monstersKilled", factory != nullptr ? factory->MonstersKilled() : 0},
            {"coinsBanked", banking != nullptr ? banking->CoinsBanked() : 0},
            {"deaths", figure != nullptr ? figure->Deaths() : 0},
            {"turretsBuilt", turretsBuilt}};
}

}  // namespace app
