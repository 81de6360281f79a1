#include <benchmark/benchmark.h>

#include <memory>

#include "app/autopilot/Autopilot.h"
#include "app/script/UiLocator.h"
#include "core/ProcessContext.h"
#include "level/BuiltinScene.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Ui.h"

namespace {

// The built-in level played by the autopilot: simulated seconds per second of wall time, on
// one core, at the headless run's frame time. The first minute (the opening, the first turret)
// is played before measuring; each iteration plays 10 s more.
void BM_AutopilotPlay(benchmark::State& state) {
    constexpr double FrameTime = 1.0 / 60.0;
    constexpr int FramesPerIteration = 600;
    Scripts::Infrastructure::ProcessContext context;
    auto engine = std::make_unique<platform::Engine>(platform::EngineSettings{});
    engine->ui().SetScreenSize(1280, 720);
    engine->scene().Register(level::LevelSceneName, level::BuildBuiltinScene);
    engine->scene().Load(level::LevelSceneName);
    app::Autopilot pilot(engine->scene(), engine->input(), app::UiLocator(engine->ui()), 1);
    std::uint64_t frame = 0;
    const auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            pilot.Apply(static_cast<double>(frame++) * FrameTime);
            engine->Frame(static_cast<float>(FrameTime));
        }
    };
    play(3600);
    for (auto _ : state) {
        play(FramesPerIteration);
    }
    state.counters["simulated_s_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * FramesPerIteration * FrameTime,
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutopilotPlay)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
