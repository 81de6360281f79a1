#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

using platform::BoxCollider;
using platform::GameObject;
using platform::Rigidbody;
using platform::SphereCollider;
using platform::Vec3;

namespace {

// The level's playing area: x −35..70, z −20..95.
constexpr float MinX = -35.0f;
constexpr float MaxX = 70.0f;
constexpr float MinZ = -20.0f;
constexpr float MaxZ = 95.0f;

struct World {
    platform::Engine engine;
    std::vector<Rigidbody*> bodies;
};

// A floor over the whole area, its top at y = 0.
void Floor(platform::Scene& scene) {
    GameObject& ground = scene.CreateObject("ground");
    ground.transform().SetPosition({(MinX + MaxX) * 0.5f, -0.5f, (MinZ + MaxZ) * 0.5f});
    ground.AddComponent<BoxCollider>(Vec3(MaxX - MinX, 1.0f, MaxZ - MinZ));
}

// 500 static trigger volumes (pads, sensing spheres, shoot areas) and `bodies` moving bodies
// (banknote-sized boxes), spread over the area. On the ground, bodies slide and rest on a floor
// under gravity; otherwise they fly level.
void Build(World& world, int bodies, bool onGround) {
    platform::Scene& scene = world.engine.scene();
    platform::Random random(7);
    if (onGround) {
        Floor(scene);
    }
    for (int i = 0; i < 500; ++i) {
        GameObject& volume = scene.CreateObject("volume");
        volume.transform().SetPosition({random.Range(MinX, MaxX), 0.5f, random.Range(MinZ, MaxZ)});
        if (i % 3 == 0) {
            volume.AddComponent<SphereCollider>(random.Range(1.0f, 6.0f)).SetTrigger(true);
        } else {
            volume.AddComponent<BoxCollider>(Vec3(2.0f, 1.0f, 2.0f)).SetTrigger(true);
        }
    }
    for (int i = 0; i < bodies; ++i) {
        GameObject& note = scene.CreateObject("note");
        note.transform().SetPosition(
            {random.Range(MinX, MaxX), onGround ? 0.025f : 0.5f, random.Range(MinZ, MaxZ)});
        note.transform().SetEulerAngles({0.0f, random.Range(0.0f, 360.0f), 0.0f});
        note.AddComponent<BoxCollider>(Vec3(0.3f, 0.05f, 0.15f));
        Rigidbody& body = note.AddComponent<Rigidbody>();
        body.SetUseGravity(onGround);
        const float angle = random.Range(0.0f, 2.0f * platform::Pi);
        body.SetVelocity({2.0f * std::cos(angle), 0.0f, 2.0f * std::sin(angle)});
        world.bodies.push_back(&body);
    }
}

void RunSteps(benchmark::State& state, World& world, bool steer) {
    platform::Physics& physics = world.engine.physics();
    physics.Step(platform::Time::FixedDeltaTime);
    // Steering turns every velocity by 0.02 rad a step: the bodies circle and stay in the area.
    const float c = std::cos(0.02f);
    const float s = std::sin(0.02f);
    for (auto _ : state) {
        if (steer) {
            for (Rigidbody* body : world.bodies) {
                const Vec3& v = body->velocity();
                body->SetVelocity({v.x * c - v.z * s, v.y, v.x * s + v.z * c});
            }
        }
        physics.Step(platform::Time::FixedDeltaTime);
    }
    state.counters["bodies"] = static_cast<double>(world.bodies.size());
    state.counters["contacts"] = static_cast<double>(physics.TriggerContactCount());
}

void BM_PhysicsStep(benchmark::State& state) {
    World world;
    Build(world, static_cast<int>(state.range(0)), false);
    RunSteps(state, world, true);
}
BENCHMARK(BM_PhysicsStep)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Bodies pushed by steering against friction on a floor; after a while most lie still.
void BM_PhysicsStepOnGround(benchmark::State& state) {
    World world;
    Build(world, static_cast<int>(state.range(0)), true);
    RunSteps(state, world, true);
}
BENCHMARK(BM_PhysicsStepOnGround)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The strike's query: one slot, about a body's reach, among 2000 bodies and 500 volumes.
void BM_PhysicsOverlapSphere(benchmark::State& state) {
    World world;
    Build(world, 2000, true);
    platform::Physics& physics = world.engine.physics();
    physics.Step(platform::Time::FixedDeltaTime);
    platform::Random random(3);
    std::array<platform::Collider*, 1> hits{};
    int found = 0;
    for (auto _ : state) {
        const Vec3 at(random.Range(MinX, MaxX), 0.9f, random.Range(MinZ, MaxZ));
        found += physics.OverlapSphere(at, 0.8f, hits.data(), 1);
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_PhysicsOverlapSphere)->Unit(benchmark::kMicrosecond);

// An idle level: the floor, 400 wall segments and crates, 100 pick-up zones, five banknotes lying
// on the floor and the figure standing still, pressed down by gravity every frame as it is in
// play. Almost nothing moves, so a frame should cost little more than noticing that.
void BM_PhysicsStepIdleLevel(benchmark::State& state) {
    World world;
    platform::Scene& scene = world.engine.scene();
    platform::Random random(11);
    Floor(scene);
    for (int i = 0; i < 400; ++i) {
        GameObject& wall = scene.CreateObject("wall");
        wall.transform().SetPosition({random.Range(MinX, MaxX), 1.0f, random.Range(MinZ, MaxZ)});
        wall.transform().SetEulerAngles({0.0f, random.Range(0.0f, 360.0f), 0.0f});
        wall.AddComponent<BoxCollider>(Vec3(2.0f, 2.0f, 1.0f));
    }
    for (int i = 0; i < 100; ++i) {
        GameObject& zone = scene.CreateObject("zone");
        zone.transform().SetPosition({random.Range(MinX, MaxX), 0.5f, random.Range(MinZ, MaxZ)});
        zone.AddComponent<SphereCollider>(random.Range(1.0f, 3.0f)).SetTrigger(true);
    }
    for (int i = 0; i < 5; ++i) {
        GameObject& note = scene.CreateObject("note");
        note.transform().SetPosition({2.0f * static_cast<float>(i), 0.025f, 3.0f});
        note.AddComponent<BoxCollider>(Vec3(0.3f, 0.05f, 0.15f));
        world.bodies.push_back(&note.AddComponent<Rigidbody>());
    }
    // The figure stands inside a pick-up zone of its own, on open floor.
    GameObject& zone = scene.CreateObject("base zone");
    zone.AddComponent<SphereCollider>(3.0f).SetTrigger(true);
    GameObject& figure = scene.CreateObject("figure");
    figure.transform().SetPosition({0.0f, 1.0f, 0.0f});
    auto& controller = figure.AddComponent<platform::CharacterController>(0.5f, 2.0f);
    platform::Physics& physics = world.engine.physics();
    const float dt = platform::Time::FixedDeltaTime;
    // Let the bodies settle before measuring.
    for (int i = 0; i < 120; ++i) {
        controller.Move(physics.Gravity() * dt);
        physics.Step(dt);
    }
    for (auto _ : state) {
        controller.Move(physics.Gravity() * dt);
        physics.Step(dt);
    }
    state.counters["colliders"] = static_cast<double>(physics.ColliderCount());
    state.counters["contacts"] = static_cast<double>(physics.TriggerContactCount());
    state.counters["grounded"] = controller.isGrounded() ? 1.0 : 0.0;
}
BENCHMARK(BM_PhysicsStepIdleLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
