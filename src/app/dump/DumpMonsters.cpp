/*
 * Writes the monsters and their spawners as two arrays. A monster here is an object carrying a
 * StateMachine component, so the search starts from that component and reads health and parent
 * from the object it sits on. Both arrays are completed before either is stored in the dump.
 */
#include "app/dump/DumpMonsters.h"

#include <nlohmann/json.hpp>

#include "app/dump/Dump.h"
#include "characters/Health.h"
#include "monsters/AI/StateMachine.h"
#include "monsters/MonsterSpawner.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace app {

namespace {

// The "kind" is the object's name, not a separate type. The "health" key is left out without a
// Health component, whereas "state" and "spawner" are written as null when there is none.
nlohmann::ordered_json Monster(const Scripts::Monster::AI::StateMachine& machine) {
    const platform::GameObject& monster = machine.gameObject();
    const platform::Vec3& at = monster.transform().position();
    nlohmann::ordered_json entry;
    entry["kind"] = monster.name();
    entry["position"] = DumpVector(at);
    if (const auto* health = monster.GetComponent<Scripts::Characters::Health>()) {
        entry["health"] = {{"current", health->Current}, {"total", health->Total}};
    }
    const Scripts::Monster::AI::State* state = machine.Current.get();
    entry["state"] = state != nullptr ? nlohmann::ordered_json(state->TypeName()) : nullptr;
    const platform::Transform* parent = monster.transform().parent();
    // Only the direct parent is examined. A monster placed one level deeper under a spawner, or
    // moved to another parent, is reported with a null spawner.
    const auto* spawner =
        parent != nullptr ? parent->gameObject().GetComponent<Scripts::Monster::MonsterSpawner>()
                          : nullptr;
    entry["spawner"] =
        spawner != nullptr ? nlohmann::ordered_json(spawner->gameObject().name()) : nullptr;
    return entry;
}

}  // namespace

void DumpMonsters(platform::Scene& scene, nlohmann::ordered_json& dump) {
    nlohmann::ordered_json monsters = nlohmann::ordered_json::array();
    for (const auto* machine : scene.FindObjectsOfType<Scripts::Monster::AI::StateMachine>(true)) {
        monsters.push_back(Monster(*machine));
    }
    nlohmann::ordered_json spawners = nlohmann::ordered_json::array();
    for (const auto* spawner : scene.FindObjectsOfType<Scripts::Monster::MonsterSpawner>(true)) {
        spawners.push_back({{"name", spawner->gameObject().name()},
                            {"alive", spawner->SpawnedMonsters()},
                            {"limit", spawner->LimitOfMonster},
                            {"active", spawner->isActiveAndEnabled()}});
    }
    // Moved because the local arrays are not used again, which avoids copying their entries.
    dump["monsters"] = std::move(monsters);
    dump["spawners"] = std::move(spawners);
}

}  // namespace app
