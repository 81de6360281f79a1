#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

using platform::BoxCollider;
using platform::GameObject;
using platform::Rigidbody;
using platform::Vec3;

namespace {

constexpr float Step = platform::Time::FixedDeltaTime;

void Floor(platform::Scene& scene, float half) {
    GameObject& ground = scene.CreateObject("ground");
    ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<BoxCollider>(Vec3(2.0f * half, 1.0f, 2.0f * half));
}

// A banknote dropped at `at`, turned about y.
void Note(platform::Scene& scene, const Vec3& at, float yaw) {
    GameObject& note = scene.CreateObject("note");
    note.transform().SetPosition(at);
    note.transform().SetEulerAngles({0.0f, yaw, 0.0f});
    note.AddComponent<BoxCollider>(Vec3(0.3f, 0.05f, 0.15f));
    note.AddComponent<Rigidbody>();
}

// Banknotes lying still, spread over the floor, a step each iteration: a step should cost in
// proportion to the notes, and little for each.
void BM_PhysicsRestingNotes(benchmark::State& state) {
    platform::Engine engine;
    platform::Scene& scene = engine.scene();
    const int notes = static_cast<int>(state.range(0));
    Floor(scene, 60.0f);
    platform::Random random(5);
    for (int i = 0; i < notes; ++i) {
        Note(scene, {random.Range(-55.0f, 55.0f), 0.03f, random.Range(-55.0f, 55.0f)},
             random.Range(0.0f, 360.0f));
    }
    platform::Physics& physics = engine.physics();
    for (int i = 0; i < 180; ++i) {
        physics.Step(Step);
    }
    for (auto _ : state) {
        physics.Step(Step);
    }
    state.counters["notes"] = notes;
    state.counters["asleep"] = physics.SleepingBodyCount();
}
BENCHMARK(BM_PhysicsRestingNotes)->Arg(400)->Arg(1600)->Unit(benchmark::kMicrosecond);

// Banknotes dropped on one spot, as a killed crowd's loot lands: 10 s of steps from the drop
// each iteration. A pile should cost not much more than the same notes spread out.
void DropNotes(benchmark::State& state, float spread) {
    const int notes = static_cast<int>(state.range(0));
    int asleep = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<platform::Engine>();
        platform::Scene& scene = engine->scene();
        Floor(scene, 60.0f);
        platform::Random random(9);
        for (int i = 0; i < notes; ++i) {
            Note(scene,
                 {random.Range(-spread, spread), 0.1f + 0.06f * static_cast<float>(i % 20),
                  random.Range(-spread, spread)},
                 random.Range(0.0f, 360.0f));
        }
        platform::Physics& physics = engine->physics();
        state.ResumeTiming();
        for (int i = 0; i < 600; ++i) {
            physics.Step(Step);
        }
        state.PauseTiming();
        asleep = physics.SleepingBodyCount();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["notes"] = notes;
    state.counters["asleep"] = asleep;
}

void BM_PhysicsNotesPiled(benchmark::State& state) {
    DropNotes(state, 0.4f);
}
BENCHMARK(BM_PhysicsNotesPiled)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PhysicsNotesSpread(benchmark::State& state) {
    DropNotes(state, 40.0f);
}
BENCHMARK(BM_PhysicsNotesSpread)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
