/*
 * Reduces the game's state to one 64-bit hash per named part. BuildDump gives the values as JSON,
 * the clock is put in and the analytics cut down to events and times, and then the text of each
 * part is hashed in the order of StatePartNames. Since that order is fixed, two results can be
 * compared entry by entry to see which part differs.
 */
#include "app/record/StateHash.h"

#include <nlohmann/json.hpp>

#include "app/dump/Dump.h"
#include "platform/core/Hash.h"
#include "platform/engine/Engine.h"

namespace app {

namespace {

// The clock as the game sees it: the frames it ran, its time and who holds its scale.
nlohmann::ordered_json ClockPart(platform::Engine& engine) {
    const platform::Time& time = engine.time();
    return {{"frames", time.FrameCount()},           {"gameSeconds", time.Now()},
            {"unscaledSeconds", time.UnscaledNow()}, {"timeScale", time.TimeScale()},
            {"timeScaleBy", time.TimeScaleOwner()},  {"scene", engine.scene().ActiveName()}};
}

// The events the analytics received and when, not what each sink did with them.
nlohmann::ordered_json AnalyticsPart(const nlohmann::ordered_json& analytics) {
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    if (analytics.is_object() && analytics.contains("events")) {
        for (const auto& event : analytics["events"]) {
            events.push_back({event["event"], event["time"]});
        }
    }
    return events;
}

}  // namespace

const std::vector<std::string>& StatePartNames() {
    static const std::vector<std::string> names = {
        "clock",   "zone",      "figure",   "wallet",   "enemies",   "fields",
        "turrets", "monsters",  "spawners", "zones",    "hostages",  "mine",
        "loot",    "counters",  "windows",  "chests",   "analytics", "ads",
        "boss",    "endScreen", "popups",   "tutorial", "objects",   "services"};
    return names;
}

StateHashes HashState(platform::Engine& engine) {
    // The empty RunInfo keeps a caller's own figures, such as real seconds, out of the dump.
    nlohmann::ordered_json dump = BuildDump(engine, RunInfo{});
    dump["clock"] = ClockPart(engine);
    // If the dump has no analytics, this lookup adds a null, which AnalyticsPart turns into an
    // empty array.
    dump["analytics"] = AnalyticsPart(dump["analytics"]);
    StateHashes hashes;
    hashes.reserve(StatePartNames().size());
    for (const std::string& part : StatePartNames()) {
        const auto it = dump.find(part);
        // A missing part hashes a fixed word, so the list has an entry for every name.
        hashes.emplace_back(part,
                            platform::Fnv1a(it != dump.end() ? it->dump() : std::string("absent")));
    }
    return hashes;
}

}  // namespace app
