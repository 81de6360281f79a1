#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {

// A component with a little every-frame work, as most of the game's are.
class Spinner : public platform::Component {
protected:
    void OnUpdate() override {
        angle_ += 90.0f * scene().time().DeltaTime();
        if (angle_ > 360.0f) {
            angle_ -= 360.0f;
        }
    }

private:
    float angle_ = 0.0f;
};

// Steady frames of a scene of `state.range(0)` objects, one component C each.
template <class C>
void FramesWith(benchmark::State& state) {
    platform::Engine engine;
    const int objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) {
        engine.scene().CreateObject("object").AddComponent<C>();
    }
    engine.Frame(1.0f / 60.0f);
    for (auto _ : state) {
        engine.Frame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * objects);
}

void BM_FrameWith10000UpdatingComponents(benchmark::State& state) {
    FramesWith<Spinner>(state);
}
BENCHMARK(BM_FrameWith10000UpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Components with no every-frame step of their own: the frame should not visit them.
class Idle : public platform::Component {
protected:
    void OnStart() override {}
};

void BM_FrameWith10000IdleComponents(benchmark::State& state) {
    FramesWith<Idle>(state);
}
BENCHMARK(BM_FrameWith10000IdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The floor the updating frame is measured against: the same work as plain virtual calls over
// heap objects, without a scene. Each lies among allocations of about an object's size, as the
// components do.
struct Spin {
    virtual ~Spin() = default;
    virtual void Update(float dt) = 0;
};
struct PlainSpinner final : Spin {
    void Update(float dt) override {
        angle += 90.0f * dt;
        if (angle > 360.0f) {
            angle -= 360.0f;
        }
    }
    float angle = 0.0f;
};

void BM_PlainVirtualUpdates(benchmark::State& state) {
    std::vector<std::unique_ptr<Spin>> spinners;
    std::vector<std::unique_ptr<char[]>> between;
    for (int i = 0; i < state.range(0); ++i) {
        spinners.push_back(std::make_unique<PlainSpinner>());
        between.push_back(std::make_unique<char[]>(400));
    }
    float dt = 1.0f / 60.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dt);
        for (const auto& spinner : spinners) {
            spinner->Update(dt);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainVirtualUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_CloneAndDestroy(benchmark::State& state) {
    platform::Engine engine;
    const platform::Template bullet("Bullet", [](platform::GameObject& root) {
        root.AddComponent<Spinner>();
        root.scene().CreateObject("trail", &root.transform()).AddComponent<Spinner>();
    });
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            platform::GameObject& clone =
                engine.scene().Clone(bullet, {0.0f, 1.0f, 0.0f}, platform::QuatIdentity);
            engine.scene().Destroy(clone);
        }
        engine.Frame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_CloneAndDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace
