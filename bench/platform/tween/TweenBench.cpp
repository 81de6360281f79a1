/*
 * Times one step of the tween system with 1000 endless tweens, either moves or shakes. Both
 * benchmarks go through TickWith, which ticks the tweens directly, so no other engine work is in
 * the measured time.
 */
#include <benchmark/benchmark.h>

#include "platform/core/Math.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace {

constexpr float FrameTime = 1.0f / 60.0f;

enum class Kind { Move, Shake };

// One tween step with `count` endless tweens running, each on its own transform.
void TickWith(benchmark::State& state, Kind kind) {
    platform::Engine engine;
    platform::Tweens& tweens = engine.tweens();
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        platform::Transform& t = engine.scene().CreateObject("box").transform();
        // Lays the boxes out in rows of 40: number 85 stands at x 5, z 2.
        t.SetPosition(platform::Vec3{static_cast<float>(i % 40), 0.0f, static_cast<float>(i / 40)});
        if (kind == Kind::Move) {
            // Each move goes there and back without end, so the number of running tweens does not
            // fall while it is measured.
            tweens.Move(t, t.position() + platform::Vec3{0.0f, 2.0f, 3.0f}, 1.0f)
                .SetEase(platform::Ease::InOutQuad)
                .SetLoops(-1, platform::LoopType::Yoyo);
        } else {
            tweens.ShakePosition(t, 0.5f, 0.1f, 10, 90.0f, true)
                .SetLoops(-1, platform::LoopType::Restart);
        }
    }
    // This untimed tick keeps the cost of starting out of the measurement.
    tweens.Tick(FrameTime);  // every tween has started
    for (auto _ : state) {
        tweens.Tick(FrameTime);
    }
    state.counters["tweens"] = static_cast<double>(tweens.Count());
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_TweenTickMoves(benchmark::State& state) {
    TickWith(state, Kind::Move);
}

void BM_TweenTickShakes(benchmark::State& state) {
    TickWith(state, Kind::Shake);
}

}  // namespace

BENCHMARK(BM_TweenTickMoves)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenTickShakes)->Arg(1000)->Unit(benchmark::kMicrosecond);
