/*
 * Measures what one engine frame costs with a fixed crowd of monsters in the built-in level. Level
 * builds the scene, places the figure and the clones, runs the warm-up and hands over the engine;
 * the benchmark then times single frames on it. Part of the state lies outside the engine, behind
 * the static accessors of AllServices, EnemysHolder and GameState, so the process context is
 * created before the engine and outlives it.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "characters/Health.h"
#include "core/AllServices.h"
#include "core/BasePoints.h"
#include "core/EnemysHolder.h"
#include "core/GameState.h"
#include "core/ProcessContext.h"
#include "level/BuiltinScene.h"
#include "level/LevelLoader.h"
#include "level/MonsterTemplates.h"
#include "monsters/AI/StateMachine.h"
#include "monsters/AI/States/ChaseState.h"
#include "monsters/Eyes.h"
#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"

namespace {

using Scripts::Infrastructure::EnemysHolder;
using Scripts::Infrastructure::GameState;

constexpr float FrameTime = 1.0f / 60.0f;
constexpr int Unhurt = 1000000000;  // hit points: nobody dies while measured

// The built-in level with `count` monsters spread over zone 1, marching on the base, and the
// figure standing outside where those near it see it and give chase.
std::unique_ptr<platform::Engine> Level(int count) {
    auto engine = std::make_unique<platform::Engine>(platform::EngineSettings{});
    platform::Scene& scene = engine->scene();
    scene.Register(level::LevelSceneName, level::BuildBuiltinScene);
    scene.Load(level::LevelSceneName);
    scene.Find("Monster Stuff")->SetActive(false);  // a fixed crowd instead of the spawners
    auto* player = scene.FindObjectOfType<Scripts::Characters::Player>();
    player->transform().SetPosition({0.0f, 0.0f, 24.0f});
    player->HealthComponent()->Current = player->HealthComponent()->Total = Unhurt;
    const auto& points = Scripts::Infrastructure::AllServices::Instance()
                             .Single<Scripts::Infrastructure::BasePoints>();
    platform::GameObject& crowd = scene.CreateObject("Crowd");
    const level::LevelData data = level::BuiltinLevel();
    const platform::Template monster =
        level::MonsterTemplate(*data.Monster("Zombie"), data.monsterParts);
    platform::Random& random = engine->random();
    for (int i = 0; i < count; ++i) {
        // The figure at (0, 24) lies inside this band, so some clones start near it and others up
        // to 33 units to the side. Braces evaluate left to right, so x is drawn before z.
        const platform::Vec3 at{random.Range(-33.0f, 33.0f), 0.0f, random.Range(14.0f, 48.0f)};
        platform::GameObject& clone =
            scene.Clone(monster, at, platform::QuatIdentity, &crowd.transform());
        clone.GetComponent<Scripts::Monster::Eyes>()->Base = points->Points();
        auto* health = clone.GetComponent<Scripts::Characters::Health>();
        health->Current = health->Total = Unhurt;
        // With the spawners switched off, each clone is entered among the enemies by hand.
        EnemysHolder::Enemys().AddEnemy(clone);
    }
    GameState::State().SetIsSafe(false);
    // Into the steady state: fields built, the nearest ones chasing, the rest on their way.
    for (int frame = 0; frame < 600; ++frame) {
        // 600 frames of 1/60 s make 10 simulated seconds, spent before the timed loop begins.
        engine->Frame(FrameTime);
    }
    return engine;
}

void BM_MonstersFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Scripts::Infrastructure::ProcessContext context;
    std::unique_ptr<platform::Engine> engine = Level(count);
    for (auto _ : state) {
        engine->Frame(FrameTime);
    }
    int chasing = 0;
    for (auto* machine : engine->scene().FindObjectsOfType<Scripts::Monster::AI::StateMachine>()) {
        // The comparison adds 1 for a machine whose current state is a ChaseState and 0 for
        // another state or none. Counting after the loop keeps the search out of the timing and
        // shows the crowd as the last frame left it.
        chasing += dynamic_cast<Scripts::Monster::AI::States::ChaseState*>(
                       machine->Current.get()) != nullptr;
    }
    state.counters["monsters"] = static_cast<double>(count);
    state.counters["chasing"] = static_cast<double>(chasing);
    engine.reset();
}
BENCHMARK(BM_MonstersFrame)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
