/*
 * Gives the monster tests a small world to work in: the figure, an unsafe zone, and helpers that
 * place base points and build monsters from the built-in level's data. A test makes its points,
 * passes them to the monster helper, steps frames, and then reads the state machine, the claims or
 * the recorded sounds. The scene owns the objects behind the returned references and handles, so
 * these are usable only until the object is destroyed.
 */
#pragma once

#include <memory>
#include <vector>

#include "characters/Health.h"
#include "core/AllServices.h"
#include "core/BasePoints.h"
#include "core/GameState.h"
#include "core/TargetPoint.h"
#include "level/LevelLoader.h"
#include "level/MonsterTemplates.h"
#include "monsters/AI/State.h"
#include "monsters/AI/StateMachine.h"
#include "monsters/AI/States/AttackPlayerState.h"
#include "monsters/AI/States/ChaseState.h"
#include "monsters/AI/States/DeathState.h"
#include "monsters/AI/States/MoveToBaseState.h"
#include "monsters/AgentMoveToTarget.h"
#include "monsters/Eyes.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/navigation/NavAgent.h"
#include "player/Player.h"
#include "support/FigureScene.h"

namespace monsters_test {

using Scripts::Monster::TargetPoint;
using Scripts::Monster::AI::States::AttackPlayerState;
using Scripts::Monster::AI::States::ChaseState;
using Scripts::Monster::AI::States::DeathState;
using Scripts::Monster::AI::States::MoveToBaseState;

// The built-in level's values.
inline const level::LevelData& Level() {
    // Built on first use and kept until the program ends, so references into it, such as the one
    // Zombie() returns, stay valid across tests.
    static const level::LevelData data = level::BuiltinLevel();
    return data;
}
inline const level::MonsterKindData& Zombie() {
    return *Level().Monster("Zombie");
}

// A mover on a navigation agent of its own, as a monster has it, and nothing else.
inline Scripts::Monster::AgentMoveToTarget& BareMover(platform::Scene& scene) {
    // The scope stays open until Agent is wired, so the mover is complete before its construction
    // ends.
    platform::Scene::ConstructionScope scope(scene);
    platform::GameObject& monster = scene.CreateObject("Monster");
    auto& mover = monster.AddComponent<Scripts::Monster::AgentMoveToTarget>();
    mover.Agent = &monster.AddComponent<platform::NavAgent>();
    return mover;
}

// The figure on open ground (no walk grid), the zone unsafe, and helpers to place base points and
// monsters built from the level's template.
class MonsterTest : public testing_support::FigureTest {
protected:
    void SetUp() override {
        FigureTest::SetUp();
        // A frame runs before the zone is set unsafe, so whatever that frame does to the flag
        // cannot carry over into the test.
        Step();
        Scripts::Infrastructure::GameState::State().SetIsSafe(false);
    }

    TargetPoint& Point(const platform::Vec3& at) {
        platform::GameObject& object = scene().CreateObject("TargetPoint");
        object.transform().SetPosition(at);
        return object.AddComponent<TargetPoint>();
    }

    // Registers the points as the scene's base points, for spawners.
    void RegisterPoints(const std::vector<TargetPoint*>& points) {
        // Registered as a single service, which is where spawners look for points. Monsters made
        // by hand get theirs as an argument instead.
        Scripts::Infrastructure::AllServices::Instance().RegisterSingle(
            std::make_shared<Scripts::Infrastructure::BasePoints>(points));
    }

    level::Monster Monster(const platform::Vec3& at, const std::vector<TargetPoint*>& points,
                           const level::MonsterKindData& kind = Zombie()) {
        // Position and points are set while the scope is open, so the monster is complete when the
        // scope closes on return. An empty list of points gives a monster with nowhere to march.
        platform::Scene::ConstructionScope scope(scene());
        platform::GameObject& root = scene().CreateObject(kind.name);
        level::Monster monster = level::BuildMonster(root, kind, Level().monsterParts);
        root.transform().SetPosition(at);
        for (TargetPoint* point : points) {
            monster.eyes->Base.emplace_back(point);
        }
        return monster;
    }

    void PutFigure(const platform::Vec3& at) { figure.root->transform().SetPosition(at); }
    static void Kill(const level::Monster& monster) {
        // Takes the health left at the moment of the call, so the blow is exactly lethal whatever
        // the kind's total.
        monster.health->TakeDamage(monster.health->Current);
    }
    static void SetSafe(bool safe) { Scripts::Infrastructure::GameState::State().SetIsSafe(safe); }

    template <class TState>
    static bool In(const level::Monster& monster) {
        // False as well when the machine has no current state yet, because casting a null pointer
        // gives null.
        return dynamic_cast<TState*>(monster.machine->Current.get()) != nullptr;
    }

    // Dereferenced without a check: the engine has to be running on the silent backend.
    platform::SilentAudioBackend& Silent() { return *engine().audio().Silent(); }
    // Strikes that landed on something, each with its sound.
    int StrikeSounds() {
        // Counts over the entire record, march strikes on walls included, so a test that means one
        // blow must make sure no other came earlier.
        int count = 0;
        for (const auto& call : Silent().Calls()) {
            count +=
                call.kind == platform::AudioCallKind::ClipAtPoint && call.clip == "monster strike";
        }
        return count;
    }
};

}  // namespace monsters_test
