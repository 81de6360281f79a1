/*
 * Plays one run to its end without a window and turns it into progress lines, a summary, an
 * optional JSON dump and an exit code. The files are read first, then a GameRun is built from them
 * and started, and one loop steps it either from the script and autopilot or from a recording. The
 * engine inside the GameRun holds the clock, scene and log that the loop moves on and the reports
 * read. The recording has to be finished after the last frame, and the dump is written before any
 * exit code is chosen.
 */
#include "app/HeadlessRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Exit.h"
#include "app/GameRun.h"
#include "app/NamingOption.h"
#include "app/autopilot/Autopilot.h"
#include "app/autopilot/PlayProgress.h"
#include "app/dump/Dump.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"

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

// The caller passes `unscaled` because outside a replay it is counted as frames times the frame
// time, not read from the engine. A null `autopilot` leaves out the play progress and the goal.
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
    // Every file is read and checked before anything runs; the dump is written at the end, so a
    // path that cannot take it is found before the run.
    if (!options.dumpPath.empty()) {
        NamingOption("--dump", [&] {
            platform::CheckWritable(options.dumpPath);
            return 0;
        });
    }
    GameRun::Files files = GameRun::ReadFiles(options);

    // The settings read the recorded seed and keys out of `files`, so they must be made before the
    // next line moves `files` away.
    GameRun game(GameRun::Settings(options, true, &files));
    game.Start(options, std::move(files), {options.width, options.height});
    platform::Engine& engine = game.engine();
    // Both pointers are taken after Start, which makes the players. They point into `game`, and
    // null means the run has no autopilot or no replay.
    const Autopilot* autopilot = game.autopilot();
    const Replayer* replay = game.replayer();

    // The script and the progress lines count time in the frame time asked for, so an event at
    // 1 s with 0.01 s frames falls on frame 100; the engine steps with its float. A replay steps
    // at its recorded frame times, as many frames as it holds (or --frames, if fewer).
    const double dt = options.frameTime;
    const float frameTime = static_cast<float>(dt);
    // A replay does not go through RunFrames, whose default of 60 s would cut a longer recording
    // short.
    const std::uint64_t frameLimit =
        replay != nullptr ? std::min(replay->Frames(), options.frames.value_or(MaxRunFrames))
                          : RunFrames(options);
    const auto started = std::chrono::steady_clock::now();
    double nextProgress = 10.0;
    std::uint64_t frame = 0;
    std::optional<std::string> mismatch;
    // The increment still runs after a mismatch, so the differing frame is counted: a mismatch at
    // index 41 leaves `frame` at 42.
    for (; frame < frameLimit && !mismatch; ++frame) {
        double after = 0.0;
        if (replay != nullptr) {
            mismatch = game.ReplayFrame();
            after = engine.time().UnscaledNow();
        } else {
            // Multiplying, not adding `dt` each time, keeps rounding from piling up over a long
            // run. The script and the autopilot come before Frame because the frame steps with the
            // input fed so far.
            const double now = static_cast<double>(frame) * dt;
            game.PlayScript(now);
            game.Steer(now);
            game.Frame(frameTime);
            after = static_cast<double>(frame + 1) * dt;
        }
        // The small tolerance lets a time that rounding left just under 10 s still print its line
        // on that frame, not the next.
        if (!options.quiet && after + 1e-9 >= nextProgress) {
            Progress(out, engine, after, autopilot);
            nextProgress += 10.0;
        }
    }
    // Runs after a mismatch too, and before the clock is read, so closing a recording counts as
    // real time.
    game.Finish();
    const double real =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    RunInfo run;
    run.seed = engine.settings().seed;
    run.frames = frame;
    run.frameTime = replay != nullptr ? replay->setup().frameTime : frameTime;
    run.unscaledSeconds =
        replay != nullptr ? engine.time().UnscaledNow() : static_cast<double>(frame) * dt;
    run.realSeconds = real;
    if (autopilot != nullptr) {
        run.levelsWon = autopilot->Wins();
    }
    // A replay that differed still gets its dump, since the failing return comes further down.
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
    // This is only a note: the exit code below is worked out from the options and the log, not
    // from events left over.
    if (const ScriptPlayer* player = game.script(); player != nullptr && player->Pending() > 0) {
        const std::size_t late = player->Pending();
        out << "  the script has " << late << (late == 1 ? " event" : " events")
            << " timed after the end of the run; not played\n";
    }
    if (replay != nullptr) {
        // A mismatch fails the run whatever the log holds and with or without --strict.
        if (mismatch) {
            out << "redoubt: --replay "
                << platform::Escaped(options.replayPath, platform::MaxQuotedPathBytes) << ": "
                << *mismatch << '\n';
            ReportErrors(engine.log(), out);
            return static_cast<int>(Exit::Failed);
        }
        out << "  " << game.ReplaySummary() << '\n';
    }
    if (autopilot != nullptr) {
        out << "  the autopilot: " << Describe(ReadPlayProgress(engine.scene())) << '\n';
        // The autopilot adds a time whenever its tap on the restart button lands, so the front one
        // is the earliest.
        const std::vector<double>& wins = autopilot->Wins();
        out << "  levels won: " << wins.size();
        if (!wins.empty()) {
            out << " (the first at " << Seconds(wins.front()) << " s)";
        }
        out << '\n';
    }
    ReportErrors(log, out);
    return static_cast<int>(RunExit(options, log));
}

}  // namespace app
