#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"

class ActionFieldTurret;

namespace platform {
class GameObject;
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

// A turret as the level sets it up.
struct TurretSettings {
    int damage = 6;
    float reload = 0.4f;        // seconds between shots
    float bulletSpeed = 22.0f;  // units per second
    int storageCapacity = 20;   // items its stack shows; unloading may pass it
};

// One turret field: its pad, its price and the turret it raises.
struct TurretFieldSettings {
    std::string name;       // "T1"
    platform::Vec3 pad;     // centre of the 2 x 2 pad, on the ground
    int cost = 0;           // coins
    platform::Vec3 turret;  // where the built turret stands
    float facing = 0.0f;    // degrees about up; 0 faces north (+z), 90 east
    TurretSettings gun{};
};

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
    Scripts::Loot::AmmoUnloading* unloading = nullptr;
    platform::GameObject* sign = nullptr;  // out of ammunition, hidden at first
};

// The turret and its field, wired. Call it inside a construction scope.
TurretField BuildTurretField(platform::Scene& scene, const TurretFieldSettings& settings);

// The level's four turret fields inside the base, T1 and T2 by the gate first.
[[nodiscard]] std::vector<TurretFieldSettings> LevelTurretFields();
std::vector<TurretField> BuildTurretFields(platform::Scene& scene);

}  // namespace level
