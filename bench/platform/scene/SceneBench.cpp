#include <benchmark/benchmark.h>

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

void BM_FrameWith10000UpdatingComponents(benchmark::State& state) {
    platform::Engine engine;
    const int objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) {
        engine.scene().CreateObject("spinner").AddComponent<Spinner>();
    }
    engine.Frame(1.0f / 60.0f);
    for (auto _ : state) {
        engine.Frame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_FrameWith10000UpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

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
