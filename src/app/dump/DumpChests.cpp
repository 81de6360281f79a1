/*
 * Gathers the state of the chest feature into one object with three parts: the spawner, the chest
 * it has out and the reward window. The chest is reached through the spawner, so without a spawner
 * both are null. The window is searched for on its own and can be present without either. The
 * parts are built locally and stored in the dump in one assignment at the end.
 */
#include "app/dump/DumpChests.h"

#include <nlohmann/json.hpp>

#include "app/dump/Dump.h"
#include "chests/ActionFieldChest.h"
#include "chests/ChestSpawner.h"
#include "chests/ContainerRewardWindow.h"
#include "chests/RewardedWheel.h"
#include "loot/LootType.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace app {

namespace {

// Null covers two cases: the spawner has no chest, or its chest carries no ActionFieldChest. The
// place comes from the spawner, the timing from that component.
nlohmann::ordered_json Chest(const ChestSpawner& spawner) {
    const platform::GameObject* chest = spawner.Chest();
    const ActionFieldChest* field =
        chest != nullptr ? chest->GetComponent<ActionFieldChest>() : nullptr;
    if (field == nullptr) {
        return nullptr;
    }
    return {{"name", chest->name()},
            {"place", spawner.ChestPlace()},
            {"position", DumpVector(chest->transform().position())},
            {"openTime", field->_openTime},
            {"remainingOpenTime", field->RemainingTime()},
            {"opening", field->IsOpening()},
            {"ring", field->_image ? field->_image->fillAmount() : 0.0f},
            {"windowOpened", field->IsWindowOpened()}};
}

nlohmann::ordered_json Window(const ContainerRewardWindow& window) {
    // Remains null until the window has a prize, so the key is present either way.
    nlohmann::ordered_json prize = nullptr;
    if (const auto& reward = window.Prize()) {
        prize = {{"kind", Scripts::Loot::ToString(reward->LootType())},
                 {"amount", reward->Amount()}};
    }
    nlohmann::ordered_json entry = {{"phase", PhaseName(window.phase())},
                                    {"baseMoney", window._moneyAmount},
                                    {"rewardIndex", window.RewardIndex()},
                                    {"prize", prize},
                                    {"spinRequested", window.SpinRequested()},
                                    {"spinRequest", window.SpinRequest()},
                                    {"spun", window.Spun()}};
    // A missing button counts as not enabled. Testing it first also keeps the call from going
    // through an empty pointer.
    entry["claimEnabled"] = window._claimButton && window._claimButton->interactable();
    // The three wheel keys are absent when the window has no wheel; with a wheel but no spin
    // button, "spinEnabled" is false.
    if (const RewardedWheel* wheel = window._rewardedWheel.get()) {
        entry["spinEnabled"] = wheel->_spinButton && wheel->_spinButton->interactable();
        entry["wheelAngle"] = wheel->Angle();
        entry["spinning"] = wheel->IsSpinning();
    }
    // The ledger is held by the window, so the payouts are not reported when no window is found.
    const ContainerRewardWindow::Ledger& paid = window.ledger();
    entry["ledger"] = {{"openings", paid.openings},   {"spins", paid.spins},
                       {"coins", paid.coins},         {"gems", paid.gems},
                       {"lastCoins", paid.lastCoins}, {"lastGems", paid.lastGems}};
    return entry;
}

}  // namespace

void AddChestsToDump(nlohmann::ordered_json& dump, platform::Scene& scene) {
    nlohmann::ordered_json chests;
    const auto* spawner = scene.FindObjectOfType<ChestSpawner>(true);
    // Both branches are given the same JSON type so that the conditional compiles, with null
    // standing for no spawner.
    chests["spawner"] = spawner != nullptr
                            ? nlohmann::ordered_json{{"spawnTime", spawner->_spawnTime},
                                                     {"remainingTime", spawner->RemainingTime()},
                                                     {"spawned", spawner->Spawned()}}
                            : nlohmann::ordered_json(nullptr);
    chests["chest"] = spawner != nullptr ? Chest(*spawner) : nlohmann::ordered_json(nullptr);
    const auto* window = scene.FindObjectOfType<ContainerRewardWindow>(true);
    chests["window"] = window != nullptr ? Window(*window) : nlohmann::ordered_json(nullptr);
    dump["chests"] = chests;
}

}  // namespace app
