/*
 * Writes the boss, end screen and popup sections. AddBossToDump finds the BossDeath component, and
 * Boss reads everything else about the boss through it: the state machine, the marker, the escape
 * point and the health on the same object. Without that component "boss" is null, while the other
 * two keys are written regardless.
 */
#include "app/dump/DumpBoss.h"

#include <nlohmann/json.hpp>

#include "app/dump/Dump.h"
#include "boss/BossDeath.h"
#include "boss/BossStateMachine.h"
#include "characters/Health.h"
#include "monsters/AgentMoveToTarget.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "popups/PopupText.h"
#include "ui/endscreen/LevelCompleteScreen.h"

namespace app {

namespace {

// Expects StateMachine, AttackZoneView and EscapePoint to be set, since they are dereferenced
// directly. The current state may be null, and "health" is left out without a Health component.
nlohmann::ordered_json Boss(const Scripts::Boss::BossDeath& death) {
    const platform::GameObject& boss = death.gameObject();
    nlohmann::ordered_json entry;
    const Scripts::Monster::AI::State* state = death.StateMachine->Current.get();
    entry["state"] = state != nullptr ? nlohmann::ordered_json(state->TypeName()) : nullptr;
    if (const auto* health = boss.GetComponent<Scripts::Characters::Health>()) {
        entry["health"] = {{"current", health->Current}, {"total", health->Total}};
    }
    entry["position"] = DumpVector(boss.transform().position());
    const platform::GameObject& marker = *death.AttackZoneView;
    entry["marker"] = {{"shown", marker.activeInHierarchy()},
                       {"position", DumpVector(marker.transform().position())}};
    entry["dead"] = death.IsDead();
    const platform::Vec3 escape = death.EscapePoint->position();
    // Both conditions are needed: a living boss standing on the escape point gives false, and a
    // dead one exactly MinimalDistance away gives true.
    entry["escaped"] = death.IsDead() && glm::distance(boss.transform().position(), escape) <=
                                             Scripts::Monster::AgentMoveToTarget::MinimalDistance;
    return entry;
}

}  // namespace

void AddBossToDump(nlohmann::ordered_json& dump, platform::Scene& scene) {
    const auto* death = scene.FindObjectOfType<Scripts::Boss::BossDeath>(true);
    dump["boss"] = death != nullptr ? Boss(*death) : nlohmann::ordered_json(nullptr);
    const auto* screen = scene.FindObjectOfType<Scripts::UI::LevelCompleteScreen>(true);
    // A missing screen reads as false, the same as a hidden one.
    dump["endScreen"] = {{"shown", screen != nullptr && screen->IsShown()}};
    dump["popups"] = {{"alive", scene.FindObjectsOfType<Scripts::UI::PopupText>(true).size()}};
}

}  // namespace app
