#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/GameRun.h"
#include "app/Options.h"
#include "level/LevelLoader.h"
#include "platform/engine/Engine.h"

namespace {

// The built-in level set up as a headless run with the autopilot sets it up.
std::unique_ptr<app::GameRun> AutopilotRun() {
    app::Options options;
    options.autoplay = true;
    auto game = std::make_unique<app::GameRun>(app::GameRun::Settings(options, true));
    app::GameRun::Files files;
    files.level = level::BuiltinLevel();
    game->Start(options, std::move(files), {1280, 720});
    return game;
}

// The built-in level played by the autopilot: simulated seconds per second of wall time, on
// one core, at the headless run's frame time. The first minute (the opening, the first turret)
// is played before measuring; each iteration plays 10 s more.
void BM_AutopilotPlay(benchmark::State& state) {
    constexpr double FrameTime = 1.0 / 60.0;
    constexpr int FramesPerIteration = 600;
    const std::unique_ptr<app::GameRun> game = AutopilotRun();
    std::uint64_t frame = 0;
    const auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            game->Steer(static_cast<double>(frame++) * FrameTime);
            game->engine().Frame(static_cast<float>(FrameTime));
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

// How even the game's frames are: twenty minutes of the autopilot's game, each frame timed, its
// median, 99th percentile and longest frame in microseconds. The frames are timed in the
// thread's own CPU time, so that other work on a busy machine does not show as spikes.
double ThreadMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) * 1e-3;
}

void BM_AutopilotFrameTimes(benchmark::State& state) {
    constexpr double FrameTime = 1.0 / 60.0;
    constexpr int Frames = 20 * 60 * 60;
    std::vector<double> micros;
    micros.reserve(Frames);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<app::GameRun> game = AutopilotRun();
        state.ResumeTiming();
        micros.clear();
        for (int frame = 0; frame < Frames; ++frame) {
            const double start = ThreadMicros();
            game->Steer(static_cast<double>(frame) * FrameTime);
            game->engine().Frame(static_cast<float>(FrameTime));
            micros.push_back(ThreadMicros() - start);
        }
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double share) {
        return micros[static_cast<std::size_t>(share * static_cast<double>(micros.size() - 1))];
    };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
}
BENCHMARK(BM_AutopilotFrameTimes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
