/*
 * Turns the state of a run into one JSON document: the run's figures, the scene's objects, the
 * registered services and the log. BuildDump gathers these through the helpers above it and
 * changes nothing in the engine. The JSON type keeps keys in the order they are inserted, so the
 * order of the assignments is the order in the output.
 */
#include "app/Dump.h"

#include "core/AllServices.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace app {

namespace {

nlohmann::ordered_json Vector(const platform::Vec3& v) {
    return nlohmann::ordered_json::array({v.x, v.y, v.z});
}

nlohmann::ordered_json Objects(platform::Scene& scene) {
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    for (platform::GameObject* object : scene.Objects()) {
        nlohmann::ordered_json entry;
        entry["name"] = object->name();
        // Both flags are written because an object can be switched on itself while a parent keeps
        // it off.
        entry["active"] = object->activeInHierarchy();
        entry["activeSelf"] = object->activeSelf();
        const platform::Transform* parent = object->transform().parent();
        // The parent is given by name only, so parents that share a name look alike here; a root
        // object gets null.
        entry["parent"] =
            parent != nullptr ? nlohmann::ordered_json(parent->gameObject().name()) : nullptr;
        entry["position"] = Vector(object->transform().position());
        objects.push_back(std::move(entry));
    }
    return objects;
}

nlohmann::ordered_json LogLines(const platform::Log& log) {
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const platform::LogLine& line : log.Lines()) {
        lines.push_back({{"level", platform::ToString(line.level)},
                         {"text", line.text},
                         {"time", line.time},
                         {"frame", line.frame}});
    }
    return lines;
}

}  // namespace

nlohmann::ordered_json BuildDump(platform::Engine& engine, const RunInfo& run) {
    nlohmann::ordered_json dump;
    // Game time, time scale and scene name are read from the engine at this moment; the rest is
    // what the caller measured.
    dump["run"] = {{"seed", run.seed},
                   {"frames", run.frames},
                   {"frameTime", run.frameTime},
                   {"unscaledSeconds", run.unscaledSeconds},
                   {"gameSeconds", engine.time().Now()},
                   {"timeScale", engine.time().TimeScale()},
                   {"realSeconds", run.realSeconds},
                   {"scene", engine.scene().ActiveName()}};
    dump["objects"] = Objects(engine.scene());
    dump["services"] = Scripts::Infrastructure::AllServices::Instance().RegisteredNames();
    dump["log"] = LogLines(engine.log());
    dump["logDropped"] = engine.log().Dropped();
    return dump;
}

}  // namespace app
