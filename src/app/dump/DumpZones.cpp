/*
 * Builds three members of a state dump as JSON by searching the scene for fields and game logic
 * and reading their current values. One builder makes each member and returns it complete, and the
 * function at the end stores the three in the dump. Fields that take payment share one wording for
 * their state, while positions and labels go through the common dump helpers. Nothing is kept
 * between calls.
 */
#include "app/dump/DumpZones.h"

#include <nlohmann/json.hpp>

#include "app/dump/Dump.h"
#include "fields/ActionFieldHostage.h"
#include "fields/ActionFieldNewZone.h"
#include "fields/ActionFieldOpenMine.h"
#include "fields/ActionFieldStock.h"
#include "fields/ActionFieldUpgradeMine.h"
#include "fields/HostageRoll.h"
#include "fields/MineLogic.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;

Json Position(const platform::GameObject& object) {
    return DumpVector(object.transform().position());
}

// "waiting", "paying", "stalled" (ran out while the figure stays), or "completed".
std::string FieldState(const PaymentField& field) {
    // The order of the tests decides: completed wins over paying, and a visit counts only when
    // neither holds.
    if (field.IsCompleted()) {
        return "completed";
    }
    if (field.IsPaying()) {
        return "paying";
    }
    return field.HasVisit() ? "stalled" : "waiting";
}

Json Zones(platform::Scene& scene) {
    Json zones = Json::array();
    for (const ActionFieldNewZone* field : scene.FindObjectsOfType<ActionFieldNewZone>(true)) {
        // The barrier may be null. The dump then holds null instead of true or false, which tells
        // a field without a barrier from one whose barrier is inactive.
        const platform::GameObject* barrier = field->_nextZoneBarrier.get();
        // The zone is written counting from 1, so a _currentZone of 0 appears as zone 1.
        zones.push_back(
            {{"zone", field->_currentZone + 1},
             {"field", field->gameObject().name()},
             {"position", Position(field->gameObject())},
             {"locked", !field->isSold},
             {"remainingCost", field->Cost()},
             {"label", DumpLabel(field->_costValue.get())},
             {"state", FieldState(*field)},
             {"barrier", barrier != nullptr ? Json(barrier->activeSelf()) : Json(nullptr)}});
    }
    return zones;
}

Json Hostages(platform::Scene& scene) {
    Json hostages = Json::array();
    for (const HostageRoll* roll : scene.FindObjectsOfType<HostageRoll>(true)) {
        for (const HostageRoll::Entry& entry : roll->Hostages) {
            // An entry without a field still gets its name and freed flag; position and
            // remainingTime are then absent, not null.
            Json hostage = {{"name", entry.name}, {"freed", HostageRoll::IsFreed(entry)}};
            if (const ActionFieldHostage* field = entry.field.get(); field != nullptr) {
                hostage["position"] = Position(field->gameObject());
                hostage["remainingTime"] = field->RemainingTime();
            }
            hostages.push_back(hostage);
        }
    }
    return hostages;
}

Json Mine(platform::Scene& scene) {
    const auto mines = scene.FindObjectsOfType<MineLogic>(true);
    if (mines.empty()) {
        // Becomes JSON null, so the "mine" member exists even in a scene without a mine.
        return nullptr;
    }
    // Only the first mine found is dumped, and the fields below are added to it without checking
    // which mine they belong to.
    const MineLogic& mine = *mines.front();
    Json dump = {{"position", Position(mine.gameObject())},
                 {"opened", false},
                 {"level", mine._levelMine},
                 {"levels", mine.Maxlevel()},
                 {"stock", mine.GemsInStock()},
                 {"capacity", mine.Capacity()},
                 {"mining", mine.IsMining()},
                 {"gathering", mine.IsGathering()},
                 {"gemsFlying", mine.GemsFlying()},
                 {"gemsProduced", mine.GemsProduced()},
                 {"gemsDelivered", mine.GemsDelivered()},
                 {"speedPerMinute", mine.SpeedMining()}};
    // Without such a field "opened" keeps its false from above and "openField" is absent. With
    // several, each pass overwrites the one before, so the last one found is shown.
    for (const auto* open : scene.FindObjectsOfType<ActionFieldOpenMine>(true)) {
        dump["opened"] = open->IsOpen();
        dump["openField"] = {{"position", Position(open->gameObject())},
                             {"remainingCost", open->CurrentCost()},
                             {"label", DumpLabel(open->_costValue.get())},
                             {"state", FieldState(*open)}};
    }
    for (const auto* upgrade : scene.FindObjectsOfType<ActionFieldUpgradeMine>(true)) {
        // A maxed field reports "max" whatever its payment state is.
        dump["upgradeField"] = {{"position", Position(upgrade->gameObject())},
                                {"shownLevel", upgrade->_level},
                                {"remainingCost", upgrade->Cost()},
                                {"label", DumpLabel(upgrade->_costValue.get())},
                                {"levelLabel", DumpLabel(upgrade->_levelTxt.get())},
                                {"speedLabel", DumpLabel(upgrade->_miningSpeedTxt.get())},
                                {"state", upgrade->IsMaxed() ? "max" : FieldState(*upgrade)}};
    }
    for (const auto* stock : scene.FindObjectsOfType<ActionFieldStock>(true)) {
        dump["stockField"] = {{"position", Position(stock->gameObject())}};
    }
    return dump;
}

}  // namespace

void AddZonesToDump(nlohmann::ordered_json& dump, platform::Scene& scene) {
    // Assigning replaces a member of the same name, so a second call on one dump refreshes it.
    dump["zones"] = Zones(scene);
    dump["hostages"] = Hostages(scene);
    dump["mine"] = Mine(scene);
}

}  // namespace app
