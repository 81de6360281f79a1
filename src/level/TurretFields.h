#pragma once

#include <vector>

#include "level/LevelData.h"

class ActionFieldTurret;

namespace platform {
class GameObject;
class JsonReader;
class Scene;
class Text;
}  // namespace platform
namespace Scripts::Loot {
class AmmoUnloading;
class Inventory;
}  // namespace Scripts::Loot
namespace Scripts::Weapons {
class RotationToNearest;
class ShootSystem;
class TurretAmmoStorage;
}  // namespace Scripts::Weapons

namespace level {

class Places;

// `turret`: the gun every turret is built with; `turretFields`: the pads that build them.
[[nodiscard]] TurretData ReadTurret(const platform::JsonReader& reader);
[[nodiscard]] std::vector<TurretFieldData> ReadTurretFields(const platform::JsonReader& reader,
                                                            const Places& places);

// The parts of a built turret field, for the scene builder, the dump and tests.
struct TurretField {
    platform::GameObject* field = nullptr;
    ActionFieldTurret* payment = nullptr;
    platform::Text* label = nullptr;
    platform::GameObject* turret = nullptr;  // inactive until paid
    Scripts::Weapons::ShootSystem* shootSystem = nullptr;
    Scripts::Weapons::TurretAmmoStorage* ammoStorage = nullptr;
    Scripts::Loot::Inventory* storage = nullptr;
    Scripts::Weapons::RotationToNearest* head = nullptr;
    platform::GameObject* barrel = nullptr;  // aims with the head
    Scripts::Loot::AmmoUnloading* unloading = nullptr;
    platform::GameObject* sign = nullptr;  // out of ammunition, hidden at first
};

// The turret and its field, wired. Call it inside a construction scope.
TurretField BuildTurretField(platform::Scene& scene, const TurretFieldData& field,
                             const TurretData& turret, const GunsData& guns = {});

// Every turret field of the level, in the file's order.
std::vector<TurretField> BuildTurretFields(platform::Scene& scene, const LevelData& level);

}  // namespace level
