#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "app/GameRun.h"
#include "app/Options.h"
#include "app/record/StateHash.h"
#include "level/LevelLoader.h"
#include "platform/engine/Engine.h"

namespace {

// The state's hashes a recording writes every 60 frames and a replay compares, taken after five
// minutes of the autopilot's game (two turrets, the monsters of the first zone, loot about).
void BM_HashState(benchmark::State& state) {
    constexpr double FrameTime = 1.0 / 60.0;
    app::Options options;
    options.autoplay = true;
    app::GameRun game(app::GameRun::Settings(options, true));
    game.Start(options, {std::nullopt, level::BuiltinLevel(), {}, std::nullopt}, {1280, 720});
    for (int frame = 0; frame < 5 * 60 * 60; ++frame) {
        game.Steer(static_cast<double>(frame) * FrameTime);
        game.Frame(static_cast<float>(FrameTime));
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(app::HashState(game.engine()));
    }
    state.counters["objects"] = static_cast<double>(game.engine().scene().ObjectCount());
}
BENCHMARK(BM_HashState)->Unit(benchmark::kMicrosecond);

}  // namespace
