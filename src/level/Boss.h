#pragma once

#include "level/LevelData.h"

namespace platform {
class CapsuleCollider;
class GameObject;
class JsonReader;
class Scene;
}  // namespace platform
namespace Scripts::Boss {
class BossDeath;
class BossStateMachine;
class DamageInRadius;
}  // namespace Scripts::Boss
namespace Scripts::Characters {
class Health;
}

namespace level {

class Places;

// `boss`: read and checked.
[[nodiscard]] BossData ReadBoss(const platform::JsonReader& reader, const Places& places);

struct BuiltBoss {
    platform::GameObject* root = nullptr;    // the body: collider, health, agent, looks
    platform::GameObject* marker = nullptr;  // the landing marker, shown before each leap
    platform::GameObject* idlePoint = nullptr;
    platform::GameObject* escapePoint = nullptr;
    Scripts::Characters::Health* health = nullptr;
    Scripts::Boss::BossStateMachine* machine = nullptr;
    Scripts::Boss::DamageInRadius* damage = nullptr;
    Scripts::Boss::BossDeath* death = nullptr;
};

// The boss at its idle point in the last zone, with its points, its landing marker and its
// damage area; its death shows `endScreen`. Call it inside a construction scope.
BuiltBoss BuildBoss(platform::Scene& scene, const BossData& boss, platform::GameObject& endScreen);

}  // namespace level
