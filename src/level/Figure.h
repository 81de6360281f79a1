#pragma once

#include "core/PlayerData.h"
#include "platform/core/Math.h"
#include "platform/scene/Template.h"

namespace platform {
class Animator;
class Camera;
class CharacterController;
class GameObject;
class JsonReader;
class Scene;
class SphereCollider;
}  // namespace platform
namespace Scripts::Audio {
class SoundManager;
}
namespace Scripts::Characters {
class BaseRegen;
class CameraMover;
class EquipWeaponTest;
class Equipments;
class Health;
class Player;
class PlayerAiming;
class PlayerAnimator;
class PlayerMovement;
class PlayerUpgrades;
}  // namespace Scripts::Characters
namespace Scripts::Loot {
class AbsorbMoney;
class Inventory;
class InventoryInteract;
class InventoryMaxMessageUI;
class RemoveAmmoInUnsafeZone;
}  // namespace Scripts::Loot
namespace Scripts::UI {
class HealthBar;
}
namespace Scripts::Tutorial {
class TutorialService;
}
namespace Scripts::Weapons {
class ShootSystem;
class Shotgun;
class Smg;
class Weapon;
}  // namespace Scripts::Weapons

namespace level {

class Places;
struct FigureData;
struct GunsData;
struct LevelData;

// `figure`: the commander's start, body, wallet and camera; `guns`: its three guns.
[[nodiscard]] FigureData ReadFigure(const platform::JsonReader& reader, const Places& places);
[[nodiscard]] GunsData ReadGuns(const platform::JsonReader& reader);

struct GunSettings {
    int damage = 1;
    float reload = 1.0f;        // seconds between shots
    float bulletSpeed = 22.0f;  // units per second
};

// The commander as the level sets it up. The scene fills it from the level data
// (FigureSettingsFrom); the defaults are the shipped level's, for tests that build a figure alone.
struct FigureSettings {
    platform::Vec3 start{0.0f, 0.0f, -2.0f};
    float radius = 0.4f;  // controller capsule, world units
    float height = 1.8f;
    float speed = 5.0f;  // units per second
    float rotationSpeed = 12.0f;
    float attackRange = 7.0f;
    int health = 100;
    float regenTick = 0.5f;  // seconds
    int regenPerTick = 4;
    int stackCapacity = 10;
    platform::Vec3 container{0.0f, 1.0f, -0.35f};  // on the back
    float pickUpRadius = 1.4f;
    float absorbDuration = 0.5f;   // seconds of a banknote's flight to the counter
    float healthBarHeight = 2.3f;  // world units above the feet
    PlayerData::Start wallet{};
    GunSettings pistol{5, 0.45f, 22.0f};
    GunSettings shotgun{4, 0.9f, 22.0f};
    int shotgunPellets = 2;
    int shotgunAngleStep = 5;  // degrees
    GunSettings smg{3, 0.16f, 22.0f};
    float bulletLife = 2.0f;  // seconds
};

// The figure's and its guns' values of a level.
[[nodiscard]] FigureSettings FigureSettingsFrom(const LevelData& level);

// The parts of a built figure, for the scene builder and for tests.
struct Figure {
    platform::GameObject* root = nullptr;
    platform::GameObject* model = nullptr;
    platform::CharacterController* controller = nullptr;
    Scripts::Characters::Player* player = nullptr;
    PlayerData* data = nullptr;
    Scripts::Characters::PlayerUpgrades* upgrades = nullptr;
    Scripts::Characters::Health* health = nullptr;
    Scripts::Characters::PlayerMovement* movement = nullptr;
    Scripts::Characters::PlayerAiming* aiming = nullptr;
    Scripts::Characters::PlayerAnimator* playerAnimator = nullptr;
    Scripts::Characters::Equipments* equipments = nullptr;
    Scripts::Characters::EquipWeaponTest* equipTest = nullptr;  // acts only with debug keys
    Scripts::Characters::BaseRegen* regen = nullptr;
    Scripts::Weapons::ShootSystem* shootSystem = nullptr;
    Scripts::Weapons::Weapon* pistol = nullptr;
    Scripts::Weapons::Shotgun* shotgun = nullptr;
    Scripts::Weapons::Smg* smg = nullptr;
    Scripts::Loot::Inventory* inventory = nullptr;
    platform::SphereCollider* pickUpZone = nullptr;
    Scripts::Loot::InventoryInteract* interact = nullptr;
    Scripts::Loot::AbsorbMoney* absorbMoney = nullptr;
    Scripts::Loot::RemoveAmmoInUnsafeZone* removeAmmo = nullptr;
    Scripts::Loot::InventoryMaxMessageUI* fullSign = nullptr;
    Scripts::UI::HealthBar* healthBar = nullptr;
    platform::Animator* animator = nullptr;
};

// Builds the figure with every part wired. Call it inside a construction scope (a scene build):
// when the scope closes, the scene checks the parts' required references and runs the creation
// steps.
Figure BuildFigure(platform::Scene& scene, const FigureSettings& settings);

// A bullet: a small trigger on the Bullet layer, pushed by its gun, ended by its first contact.
[[nodiscard]] platform::Template BulletTemplate();

// The main camera at `offset` from the figure, following it; with a flight target it first
// flies there and then starts the tutorial.
platform::Camera& BuildCamera(platform::Scene& scene, const Figure& figure,
                              const platform::Vec3& offset, platform::GameObject* flightTarget,
                              Scripts::Tutorial::TutorialService* tutorial);

// The sound player with its six sources; the music starts at once and loops.
Scripts::Audio::SoundManager& BuildSoundManager(platform::Scene& scene);

}  // namespace level
