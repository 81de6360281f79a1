#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/LevelData.h"
#include "platform/scene/Template.h"

namespace platform {
class Animator;
class CapsuleCollider;
class GameObject;
class JsonReader;
class NavAgent;
class SphereCollider;
}  // namespace platform
namespace Scripts::Characters {
class Death;
class Health;
}  // namespace Scripts::Characters
namespace Scripts::Loot {
class LootSpawner;
}
namespace Scripts::UI {
class HealthBar;
}
namespace Scripts::Monster {
class Aggro;
class AgentMoveToTarget;
class Eyes;
class MeleeAttack;
class MonsterAnimator;
namespace AI {
class StateMachine;
struct MonsterStaticData;
namespace States {
class AttackPlayerState;
class ChaseState;
class DeathState;
class MoveToBaseState;
}  // namespace States
}  // namespace AI
}  // namespace Scripts::Monster

namespace level {

// `monsters`: one member per kind, in file order; `monsterParts`: what every kind shares.
[[nodiscard]] std::vector<MonsterKindData> ReadMonsters(const platform::JsonReader& reader);
[[nodiscard]] MonsterPartsData ReadMonsterParts(const platform::JsonReader& reader);

// The parts of a built monster, for the template and for tests.
struct Monster {
    platform::GameObject* root = nullptr;
    platform::CapsuleCollider* body = nullptr;
    Scripts::Characters::Health* health = nullptr;
    Scripts::Characters::Death* death = nullptr;
    platform::NavAgent* agent = nullptr;
    Scripts::Monster::AgentMoveToTarget* mover = nullptr;
    Scripts::Monster::Eyes* eyes = nullptr;
    Scripts::Monster::Aggro* aggro = nullptr;
    platform::SphereCollider* aggroVolume = nullptr;
    Scripts::Monster::MeleeAttack* attack = nullptr;
    platform::SphereCollider* attackZone = nullptr;
    platform::Animator* animator = nullptr;
    Scripts::Monster::MonsterAnimator* monsterAnimator = nullptr;
    Scripts::Monster::AI::StateMachine* machine = nullptr;
    Scripts::Monster::AI::States::MoveToBaseState* march = nullptr;
    Scripts::Monster::AI::States::ChaseState* chase = nullptr;
    Scripts::Monster::AI::States::AttackPlayerState* strike = nullptr;
    Scripts::Monster::AI::States::DeathState* dying = nullptr;
    std::shared_ptr<const Scripts::Monster::AI::MonsterStaticData> data;
    Scripts::Loot::LootSpawner* lootSpawner = nullptr;
    Scripts::UI::HealthBar* healthBar = nullptr;
};

// The values every monster of this kind shares.
[[nodiscard]] std::shared_ptr<const Scripts::Monster::AI::MonsterStaticData> MonsterStaticDataOf(
    const MonsterKindData& kind);

// Builds every part of a monster of this kind on `root`, in order, with the references wired; its
// states read `data`, the kind's shared values (a monster built alone without them gets its own).
// Call it inside a construction scope (a clone or a scene build).
Monster BuildMonster(platform::GameObject& root, const MonsterKindData& kind,
                     const MonsterPartsData& parts,
                     std::shared_ptr<const Scripts::Monster::AI::MonsterStaticData> data = {});

// The template a spawner clones; the root is named after the kind. Its clones share one
// MonsterStaticData.
[[nodiscard]] platform::Template MonsterTemplate(const MonsterKindData& kind,
                                                 const MonsterPartsData& parts);

}  // namespace level
