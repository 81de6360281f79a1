#include "app/desktop/Desktop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include <fcntl.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "app/Exit.h"
#include "app/GameRun.h"
#include "app/NamingOption.h"
#include "app/autopilot/Autopilot.h"
#include "app/desktop/DesktopWindow.h"
#include "app/dump/Dump.h"
#include "app/screen/FrameOverlay.h"
#include "platform/audio/Audio.h"
#include "platform/core/Errors.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Ui.h"
#include "render/Renderer.h"
#include "render/Screenshot.h"

namespace app {

using platform::Key;

namespace {

constexpr float MaxFrameTime = 0.1f;  // seconds; a longer stall is not caught up

// Sound libraries looking for a device write their own complaints to the standard error; the
// engine's log says in one line whether a device opened, so theirs are held back meanwhile.
class QuietStandardError {
public:
    QuietStandardError() : saved_(dup(STDERR_FILENO)) {
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) {
            std::fflush(stderr);
            dup2(null, STDERR_FILENO);
        }
        if (null >= 0) {
            close(null);
        }
    }
    ~QuietStandardError() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_;
};

// A screenshot can only be saved into a folder that exists; say so before anything runs.
void CheckScreenshotPath(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(path).parent_path();
    const std::string name =
        "--screenshot " + platform::Escaped(path, platform::MaxQuotedPathBytes);
    std::error_code error;
    if (path.empty() || fs::is_directory(path, error)) {
        throw platform::InputError(name + ": names no file");
    }
    if (!folder.empty() && !fs::is_directory(folder, error)) {
        throw platform::InputError(
            name + ": the folder " +
            platform::Escaped(folder.string(), platform::MaxQuotedPathBytes) + " does not exist");
    }
}

std::string TimestampedName() {
    const std::time_t now = std::time(nullptr);
    char name[64];
    std::strftime(name, sizeof name, "redoubt-%Y%m%d-%H%M%S.png", std::localtime(&now));
    return name;
}

void SaveScreenshot(const std::string& path, const glm::ivec2& size) {
    render::WritePng(path, size.x, size.y, render::ReadPixels(size.x, size.y));
}

}  // namespace

int RunDesktop(const Options& options, std::ostream& out) {
    // Every file is read and checked before the window opens.
    const bool capture = !options.screenshotPath.empty();
    if (capture) {
        CheckScreenshotPath(options.screenshotPath);
    }
    if (!options.dumpPath.empty()) {
        NamingOption("--dump", [&] {
            platform::CheckWritable(options.dumpPath);
            return 0;
        });
    }
    GameRun::Files files = GameRun::ReadFiles(options);

    DesktopWindow::Settings windowSettings;
    windowSettings.width = files.replay ? files.replay->setup.screen.x : options.width;
    windowSettings.height = files.replay ? files.replay->setup.screen.y : options.height;
    // A capture run renders as fast as it can and is the same on every machine.
    windowSettings.vsync = !capture;
    auto window = std::make_unique<DesktopWindow>(windowSettings);
    if (render::SoftwareRasteriser()) {
        // Drawing on the CPU, multisampling would cost half the frame rate.
        window.reset();
        windowSettings.samples = 0;
        window = std::make_unique<DesktopWindow>(windowSettings);
    }
    // The sun casts its shadows on a software renderer too (Renderer::SetCastShadows(false)
    // would drop blob shadows instead).
    render::Renderer renderer;

    std::optional<QuietStandardError> quiet(std::in_place);
    GameRun game(GameRun::Settings(options, false, &files));
    quiet.reset();
    platform::Engine& engine = game.engine();
    if (engine.audio().Silent() != nullptr) {
        out << "redoubt: no sound device; the game runs silent\n";
    }
    // The demo (--autopilot): the autopilot plays in the window, on the clock of the game it steps.
    const glm::ivec2 startSize = window->FramebufferSize();
    game.Start(options, std::move(files), glm::max(startSize, glm::ivec2{1}));
    // A replay plays its frames at their recorded times: real time owed to it, spent frame by
    // frame.
    const Replayer* replay = game.replayer();
    double replayOwed = 0.0;
    const auto replayOver = [&] {
        return replay->Finished() || replay->Played() >= options.frames.value_or(MaxRunFrames);
    };

    // A capture renders a fixed number of frames at the fixed frame time.
    const double fixed = options.frameTime;
    const std::uint64_t captureFrames = options.frames.value_or(
        options.seconds ? static_cast<std::uint64_t>(std::ceil(*options.seconds / fixed - 1e-9))
                        : 1);
    // Otherwise --seconds ends a windowed run.
    const double runFor = !capture && options.seconds ? *options.seconds : HUGE_VAL;

    FrameStats frameStats;
    bool showStats = false;
    bool askingToQuit = false;
    double now = 0.0;          // unscaled seconds the game has run
    double scriptClock = 0.0;  // seconds since the start, the script's clock
    std::uint64_t frame = 0;
    auto last = std::chrono::steady_clock::now();
    const auto started = last;
    // --dump: the game as the run left it, a replay's at a mismatch too.
    const auto writeDump = [&] {
        if (options.dumpPath.empty()) {
            return;
        }
        RunInfo run;
        run.seed = engine.settings().seed;
        run.frames = replay != nullptr ? replay->Played() : frame;
        run.frameTime = replay != nullptr ? replay->setup().frameTime
                                          : static_cast<float>(capture ? fixed : 0.0);
        run.unscaledSeconds = engine.time().UnscaledNow();
        run.realSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (const Autopilot* autopilot = game.autopilot()) {
            run.levelsWon = autopilot->Wins();
        }
        NamingOption("--dump", [&] {
            platform::WriteJsonFile(options.dumpPath, BuildDump(engine, run));
            return 0;
        });
    };
    while (!window->CloseRequested()) {
        window->PollEvents(engine.input());
        platform::Input& input = engine.input();
        const auto tick = std::chrono::steady_clock::now();
        const double real = std::chrono::duration<double>(tick - last).count();
        last = tick;
        frameStats.Add(real);
        // The script runs on the clock of the run, paused or not, and before the window's keys
        // so that it can press them too.
        // A capture counts its clock in frames, as a headless run does, so that the two play
        // the same game: a sum of frame times drifts from it.
        game.PlayInputs(capture ? static_cast<double>(frame) * fixed : scriptClock);
        scriptClock += capture ? fixed : real;

        // the window's own keys
        if (askingToQuit) {
            if (input.GetKeyDown(Key::Enter) || input.GetKeyDown(Key::Y)) {
                break;
            }
            if (input.GetKeyDown(Key::Escape) || input.GetKeyDown(Key::N)) {
                askingToQuit = false;
            }
        } else if (input.GetKeyDown(Key::Escape) && EscapeAsksToQuit(engine.scene())) {
            askingToQuit = true;
        }
        if (input.GetKeyDown(Key::F3)) {
            showStats = !showStats;
        }
        if (input.GetKeyDown(Key::F11)) {
            window->ToggleFullscreen();
        }
        if (input.GetKeyDown(Key::M)) {
            engine.audio().SetMuted(!engine.audio().IsMuted());
        }
        const bool takeScreenshot = input.GetKeyDown(Key::F12);

        const glm::ivec2 size = window->FramebufferSize();
        if (size.x <= 0 || size.y <= 0) {
            input.EndFrame();  // minimised: nothing to draw
            continue;
        }
        if (replay == nullptr) {
            engine.ui().SetScreenSize(size.x, size.y);
        }

        const bool paused = !capture && (askingToQuit || window->FocusLost() || game.FocusLost());
        if (paused) {
            input.EndFrame();
        } else if (replay != nullptr) {
            // Its own input replaces the window's; a stall is not caught up all at once.
            replayOwed = std::min(replayOwed + real, 0.25);
            while (!replayOver() && replayOwed >= replay->NextFrameTime()) {
                replayOwed -= replay->NextFrameTime();
                if (const std::optional<std::string> mismatch = game.ReplayFrame()) {
                    out << "redoubt: --replay "
                        << platform::Escaped(options.replayPath, platform::MaxQuotedPathBytes)
                        << ": " << *mismatch << '\n';
                    writeDump();
                    return static_cast<int>(Exit::Failed);
                }
            }
            input.EndFrame();
        } else {
            const double dt = capture ? fixed : std::clamp(real, 0.0, double{MaxFrameTime});
            game.Steer(now);
            game.Frame(static_cast<float>(dt));
            ++frame;
            now = capture ? static_cast<double>(frame) * fixed : now + dt;
        }

        // The ears are where the eyes are.
        if (const platform::Camera* camera = platform::Camera::Main(engine.scene())) {
            engine.audio().SetListener(camera->transform().position(),
                                       camera->transform().forward(), camera->transform().up());
        }

        if (showStats) {
            frameStats.Draw(renderer, engine);
        }
        if (askingToQuit) {
            Banner(renderer, size, "Quit Redoubt?   Enter: quit   Esc: keep playing");
        } else if (paused) {
            Banner(renderer, size, "Paused");
        }
        renderer.Render(engine, size.x, size.y);

        if (takeScreenshot) {
            const std::string name = TimestampedName();
            try {
                SaveScreenshot(name, size);
                out << "redoubt: saved " << name << '\n';
            } catch (const std::runtime_error& e) {
                engine.log().Warning(std::string("Screenshot: ") + e.what());
            }
        }
        if (capture && frame >= captureFrames) {
            try {
                SaveScreenshot(options.screenshotPath, size);
            } catch (const std::runtime_error& e) {
                throw platform::InputError(std::string("--screenshot ") + e.what());
            }
            out << "redoubt: saved "
                << platform::Escaped(options.screenshotPath, platform::MaxQuotedPathBytes)
                << " after " << frame << " frames\n";
            break;
        }
        window->SwapBuffers();
        if (now >= runFor || (replay != nullptr && replayOver())) {
            break;
        }
    }
    game.Finish();
    writeDump();
    if (replay != nullptr) {
        out << "redoubt: " << game.ReplaySummary() << '\n';
    }

    ReportErrors(engine.log(), out);
    return static_cast<int>(RunExit(options, engine.log()));
}

}  // namespace app
