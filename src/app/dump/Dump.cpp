/*
 * Assembles one JSON snapshot of a running engine, section by section. BuildDump reads the clock,
 * scene, service registry and log, and hands the scene to helpers that either return a value
 * stored here or write their own keys into the dump. ordered_json keeps insertion order, so the
 * order of the statements in BuildDump is the order of the keys in the output. An absent player or
 * wallet is written as null, so a snapshot can be taken of a scene that lacks them.
 */
#include "app/dump/Dump.h"

#include <nlohmann/json.hpp>

#include "app/dump/DumpAds.h"
#include "app/dump/DumpBoss.h"
#include "app/dump/DumpChests.h"
#include "app/dump/DumpCounters.h"
#include "app/dump/DumpFields.h"
#include "app/dump/DumpLoot.h"
#include "app/dump/DumpMonsters.h"
#include "app/dump/DumpTutorial.h"
#include "app/dump/DumpWindows.h"
#include "app/dump/DumpZones.h"

#include "characters/Health.h"
#include "core/AllServices.h"
#include "core/EnemysHolder.h"
#include "core/GameState.h"
#include "core/PlayerData.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "weapons/ShootSystem.h"

namespace app {

nlohmann::ordered_json DumpVector(const platform::Vec3& v) {
    return nlohmann::ordered_json::array({v.x, v.y, v.z});
}

// Both branches are wrapped because the conditional operator needs one common type. A label with
// empty text still yields a string, so null means only that there is no label.
nlohmann::ordered_json DumpLabel(const platform::Text* label) {
    return label != nullptr ? nlohmann::ordered_json(label->text())
                            : nlohmann::ordered_json(nullptr);
}

namespace {

// The hierarchy is flattened: an entry refers to its parent by name, and a root gets null. Two
// parents sharing a name therefore cannot be told apart in the output.
nlohmann::ordered_json Objects(platform::Scene& scene) {
    // Made an array explicitly because a default-constructed value is null, and an empty scene
    // should give [] and not null.
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    for (platform::GameObject* object : scene.Objects()) {
        nlohmann::ordered_json entry;
        entry["name"] = object->name();
        entry["active"] = object->activeInHierarchy();
        entry["activeSelf"] = object->activeSelf();
        const platform::Transform* parent = object->transform().parent();
        entry["parent"] =
            parent != nullptr ? nlohmann::ordered_json(parent->gameObject().name()) : nullptr;
        entry["position"] = DumpVector(object->transform().position());
        objects.push_back(std::move(entry));
    }
    return objects;
}

nlohmann::ordered_json LogLines(const platform::Log& log) {
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const platform::LogLine& line : log.Lines()) {
        // A braced list whose elements are all pairs starting with a string becomes a JSON object,
        // so this appends one object with four keys.
        lines.push_back({{"level", platform::ToString(line.level)},
                         {"text", line.text},
                         {"time", line.time},
                         {"frame", line.frame}});
    }
    return lines;
}

// Gives null without a Player. Position, rotation and dead are written for any player found, while
// the keys that depend on a component are left out when it is missing, so a reader must test for
// them.
nlohmann::ordered_json Figure(platform::Scene& scene) {
    auto* player = scene.FindObjectOfType<Scripts::Characters::Player>(true);
    if (player == nullptr) {
        return nullptr;
    }
    const platform::Transform& body = player->transform();
    nlohmann::ordered_json figure;
    figure["position"] = DumpVector(body.position());
    figure["rotation"] = DumpVector(body.eulerAngles());
    if (const auto* health = player->HealthComponent()) {
        figure["health"] = {{"current", health->Current}, {"total", health->Total}};
    }
    figure["dead"] = player->IsDead;
    // The gun comes from the PlayerData on the player's own object, whereas Wallet searches the
    // whole scene for one.
    if (const auto* data = player->GetComponent<PlayerData>()) {
        figure["gun"] = data->CurrentWeapon();
    }
    if (const auto* shooting = player->GetComponent<Scripts::Weapons::ShootSystem>()) {
        figure["shooting"] = shooting->enabled();
    }
    return figure;
}

// Does not go through the Player, so the wallet can be filled while "figure" is null.
nlohmann::ordered_json Wallet(platform::Scene& scene) {
    const auto* data = scene.FindObjectOfType<PlayerData>(true);
    if (data == nullptr) {
        return nullptr;
    }
    return {
        {"coins", data->Coins()},
        {"gems", data->Gems()},
        {"savedHostages", data->SavedHostages()},
        {"abilities",
         {{"capacity", data->Capacity()}, {"speed", data->Speed()}, {"health", data->Health()}}},
        {"mineUnlocked", data->IsMineUnlocked}};
}

// Reads the static list of EnemysHolder and not the scene. Entries whose pointer is null are
// skipped, so the array can be shorter than that list.
nlohmann::ordered_json Enemies() {
    nlohmann::ordered_json enemies = nlohmann::ordered_json::array();
    for (const auto& entry : Scripts::Infrastructure::EnemysHolder::EnemyList()) {
        if (const platform::GameObject* enemy = entry.get()) {
            enemies.push_back(
                {{"name", enemy->name()}, {"position", DumpVector(enemy->transform().position())}});
        }
    }
    return enemies;
}

}  // namespace

// The caller supplies the frame count and the unscaled and real seconds through run; game time,
// time scale and scene name are read from the engine at the moment of the call.
nlohmann::ordered_json BuildDump(platform::Engine& engine, const RunInfo& run) {
    nlohmann::ordered_json dump;
    dump["run"] = {{"seed", run.seed},
                   {"frames", run.frames},
                   {"frameTime", run.frameTime},
                   {"unscaledSeconds", run.unscaledSeconds},
                   {"gameSeconds", engine.time().Now()},
                   {"timeScale", engine.time().TimeScale()},
                   {"timeScaleBy", engine.time().TimeScaleOwner()},
                   {"realSeconds", run.realSeconds},
                   {"scene", engine.scene().ActiveName()},
                   {"levelsWon", run.levelsWon}};
    dump["zone"] = {{"safe", Scripts::Infrastructure::GameState::State().IsSafe()}};
    dump["figure"] = Figure(engine.scene());
    dump["wallet"] = Wallet(engine.scene());
    dump["enemies"] = Enemies();
    AddFieldsToDump(dump, engine.scene());
    // Takes the scene first and the dump second, the reverse of the Add functions around it.
    DumpMonsters(engine.scene(), dump);
    AddZonesToDump(dump, engine.scene());
    dump["loot"] = DumpLoot(engine.scene());
    dump["counters"] = DumpCounters(engine.scene());
    AddWindowsToDump(dump, engine.scene());
    AddChestsToDump(dump, engine.scene());
    AddAdsToDump(dump);
    AddBossToDump(dump, engine.scene());
    dump["tutorial"] = DumpTutorial(engine.scene());
    dump["objects"] = Objects(engine.scene());
    dump["services"] = Scripts::Infrastructure::AllServices::Instance().RegisteredNames();
    // Read after the sections above, so lines they add to this log while being built are included.
    dump["log"] = LogLines(engine.log());
    dump["logDropped"] = engine.log().Dropped();
    return dump;
}

}  // namespace app
