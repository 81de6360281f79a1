/*
 * Takes kills, banked coins and turrets from a single ReadPlayProgress reading and deaths from the
 * Player in the scene, with 0 deaths when there is no Player.
 */
#include "app/dump/DumpCounters.h"

#include <nlohmann/json.hpp>

#include "app/autopilot/PlayProgress.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"

namespace app {

nlohmann::ordered_json DumpCounters(platform::Scene& scene) {
    const PlayProgress progress = ReadPlayProgress(scene);
    const auto* figure = scene.FindObjectOfType<Scripts::Characters::Player>(true);
    return {{"monstersKilled", progress.kills},
            {"coinsBanked", progress.coinsBanked},
            {"deaths", figure != nullptr ? figure->Deaths() : 0},
            {"turretsBuilt", progress.turrets}};
}

}  // namespace app
