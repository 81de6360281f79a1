#include "app/HeadlessRunner.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/Autopilot.h"
#include "app/Dump.h"
#include "app/Exit.h"
#include "app/NamingOption.h"
#include "app/PlayProgress.h"
#include "app/RunLevel.h"
#include "app/Script.h"
#include "app/UiLocator.h"
#include "core/ProcessContext.h"
#include "level/BuiltinScene.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

namespace app {

namespace {

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", s);
    return text;
}

std::string RealSeconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", s);
    return text;
}

void Progress(std::ostream& out, platform::Engine& engine, double unscaled,
              const Autopilot* autopilot) {
    const platform::Log& log = engine.log();
    out << "[" << Seconds(unscaled) << " s] frame " << engine.time().FrameCount() << ", game time "
        << Seconds(engine.time().Now()) << " s, ";
    if (autopilot != nullptr) {
        out << Describe(ReadPlayProgress(engine.scene())) << ", autopilot: " << autopilot->Goal()
            << ", ";
    }
    out << engine.scene().ObjectCount() << " objects, " << engine.routines().Count()
        << " routines, " << log.Count(platform::LogLevel::Warning) << " warnings, "
        << log.Count(platform::LogLevel::Error) << " errors\n";
}

}  // namespace

int RunHeadless(const Options& options, std::ostream& out) {
    // Every file is read and checked before anything runs.
    std::optional<Script> script;
    if (!options.scriptPath.empty()) {
        script = NamingOption("--script", [&] { return Script::Load(options.scriptPath); });
    }
    // The dump is written at the end; a path that cannot take it is found before the run.
    if (!options.dumpPath.empty()) {
        NamingOption("--dump", [&] {
            platform::CheckWritable(options.dumpPath);
            return 0;
        });
    }

    level::LevelData levelData = RunLevel(options);

    platform::EngineSettings settings;
    settings.seed = options.seed;
    settings.headless = true;
    settings.hasKeyboard = false;
    settings.debugKeys = options.debugKeys;
    // What outlives a scene reload lives in the context, made before the engine and kept after.
    Scripts::Infrastructure::ProcessContext context;
    platform::Engine engine(settings);

    engine.ui().SetScreenSize(options.width, options.height);
    engine.scene().Register(level::LevelSceneName, level::LevelSceneBuilder(std::move(levelData)));
    engine.scene().Load(level::LevelSceneName);

    std::optional<ScriptPlayer> player;
    if (script) {
        player.emplace(*script, engine.input(), UiLocator(engine.ui()));
    }
    std::optional<Autopilot> autopilot;
    if (options.autoplay) {
        autopilot.emplace(engine.scene(), engine.input(), UiLocator(engine.ui()), options.seed);
    }

    // The script and the progress lines count time in the frame time asked for, so an event at
    // 1 s with 0.01 s frames falls on frame 100; the engine steps with its float.
    const double dt = options.frameTime;
    const float frameTime = static_cast<float>(dt);
    const std::uint64_t frameLimit = RunFrames(options);
    const auto started = std::chrono::steady_clock::now();
    double nextProgress = 10.0;
    std::uint64_t frame = 0;
    for (; frame < frameLimit; ++frame) {
        const double now = static_cast<double>(frame) * dt;
        if (player) {
            NamingOption("--script", [&] {
                player->Apply(now);
                return 0;
            });
        }
        if (autopilot) {
            autopilot->Apply(now);
        }
        engine.Frame(frameTime);
        const double after = static_cast<double>(frame + 1) * dt;
        if (!options.quiet && after + 1e-9 >= nextProgress) {
            Progress(out, engine, after, autopilot ? &*autopilot : nullptr);
            nextProgress += 10.0;
        }
    }
    const double real =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    RunInfo run;
    run.seed = options.seed;
    run.frames = frame;
    run.frameTime = frameTime;
    run.unscaledSeconds = static_cast<double>(frame) * dt;
    run.realSeconds = real;
    if (!options.dumpPath.empty()) {
        NamingOption("--dump", [&] {
            platform::WriteJsonFile(options.dumpPath, BuildDump(engine, run));
            return 0;
        });
    }

    const platform::Log& log = engine.log();
    const std::size_t errors = log.Count(platform::LogLevel::Error);
    out << "Ran " << Seconds(run.unscaledSeconds) << " s (" << frame << " frames, game time "
        << Seconds(engine.time().Now()) << " s) in " << RealSeconds(real) << " of real time; "
        << engine.scene().ObjectCount() << " objects; log: " << log.Lines().size() << " lines, "
        << log.Count(platform::LogLevel::Warning) << " warnings, " << errors << " errors\n";
    if (player && player->Pending() > 0) {
        const std::size_t late = player->Pending();
        out << "  the script has " << late << (late == 1 ? " event" : " events")
            << " timed after the end of the run; not played\n";
    }
    if (autopilot) {
        out << "  the autopilot: " << Describe(ReadPlayProgress(engine.scene())) << '\n';
    }
    ReportErrors(log, out);
    return static_cast<int>(RunExit(options, log));
}

}  // namespace app
