/*
 * Lists the payment fields and the turrets of a scene as two arrays, each built by its own search
 * and stored under its own key. A scene without them gives empty arrays, not null.
 */
#include "app/dump/DumpFields.h"

#include <nlohmann/json.hpp>

#include "app/dump/Dump.h"
#include "fields/PaymentField.h"
#include "loot/Inventory.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "weapons/ShootSystem.h"
#include "weapons/TurretAmmoStorage.h"

namespace app {

namespace {

nlohmann::ordered_json Fields(platform::Scene& scene) {
    nlohmann::ordered_json fields = nlohmann::ordered_json::array();
    for (const PaymentField* field : scene.FindObjectsOfType<PaymentField>(true)) {
        fields.push_back({{"name", field->gameObject().name()},
                          {"cost", field->Cost()},
                          {"label", DumpLabel(field->_costValue.get())},
                          {"completed", field->IsCompleted()}});
    }
    return fields;
}

nlohmann::ordered_json Turrets(platform::Scene& scene) {
    nlohmann::ordered_json turrets = nlohmann::ordered_json::array();
    for (const auto* turret : scene.FindObjectsOfType<Scripts::Weapons::TurretAmmoStorage>(true)) {
        // These three references may be empty. Amounts then fall back to 0 and the sign to false,
        // so 0 ammunition can also mean that there is no ShootSystem.
        const auto* shooting = turret->ShootSystem.get();
        const auto* storage = turret->Storage.get();
        const platform::GameObject* sign = turret->Inform.get();
        turrets.push_back({{"name", turret->gameObject().name()},
                           {"built", turret->gameObject().activeInHierarchy()},
                           {"ammunition", shooting != nullptr ? shooting->AmmoAmount() : 0},
                           {"storage", storage != nullptr ? storage->Count() : 0},
                           {"signShown", sign != nullptr && sign->activeSelf()}});
    }
    return turrets;
}

}  // namespace

void AddFieldsToDump(nlohmann::ordered_json& dump, platform::Scene& scene) {
    dump["fields"] = Fields(scene);
    dump["turrets"] = Turrets(scene);
}

}  // namespace app
