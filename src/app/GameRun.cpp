/*
 * Sets up and drives one run of the game: played live, scripted, steered by the autopilot or
 * replayed from a recording. ReadFiles loads and checks what the options name, Settings turns
 * options and recording into engine settings, and Start takes the files over, loads the level and
 * makes the script player, autopilot and recorder that were asked for. PlayScript and Steer put
 * input in before Frame runs the engine, while ReplayFrame steps a recording instead. Parts not
 * asked for stay empty, and the calls that use them then do nothing.
 */
#include "app/GameRun.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>

#include "analytics/CollectorAnalytics.h"

#include "app/NamingOption.h"
#include "app/Options.h"
#include "app/RunLevel.h"
#include "app/script/UiLocator.h"
#include "level/BuiltinScene.h"
#include "platform/core/JsonFile.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Ui.h"
#include "ui/windows/Windows.h"

namespace app {

GameRun::Files GameRun::ReadFiles(const Options& options) {
    Files files;
    if (!options.scriptPath.empty()) {
        files.script = NamingOption("--script", [&] { return Script::Load(options.scriptPath); });
    }
    if (!options.replayPath.empty()) {
        files.replay =
            NamingOption("--replay", [&] { return Recording::Load(options.replayPath); });
    }
    if (!options.recordPath.empty()) {
        NamingOption("--record", [&] {
            // Checked here so that a bad path ends the run before it starts, not when Start makes
            // the recorder.
            platform::CheckWritable(options.recordPath);
            return 0;
        });
    }
    files.level = RunLevel(options);
    files.outside = Outside(options);
    // A recording replays only on the game version and level it was made with. The level still
    // comes from the options; the recording merely carries a hash to compare it with.
    if (files.replay) {
        const RecordingSetup& setup = files.replay->setup;
        const std::string name =
            "--replay " + platform::Escaped(options.replayPath, platform::MaxQuotedPathBytes);
        if (setup.game != GameVersion) {
            throw platform::InputError(name + ": recorded by redoubt " +
                                       platform::Escaped(setup.game) + "; this is redoubt " +
                                       GameVersion);
        }
        if (setup.level != files.level.hash) {
            throw platform::InputError(name + ": recorded on another level (hash " +
                                       HashText(setup.level) + "; this level's is " +
                                       HashText(files.level.hash) + ")");
        }
        // The recording's ad setting replaces the option's, so the replay meets the same ads.
        files.outside.adFill = setup.ads;
    }
    return files;
}

platform::EngineSettings GameRun::Settings(const Options& options, bool headless,
                                           const Files* files) {
    platform::EngineSettings settings;
    settings.seed = options.seed;
    settings.headless = headless;
    settings.hasKeyboard = !headless;
    settings.debugKeys = options.debugKeys;
    // A replay takes its seed and input settings from the recording. One made with a keyboard gets
    // hasKeyboard true even when replayed headless.
    if (files != nullptr && files->replay) {
        settings.seed = files->replay->setup.seed;
        settings.hasKeyboard = files->replay->setup.keyboard;
        settings.debugKeys = files->replay->setup.debugKeys;
    }
    return settings;
}

GameRun::GameRun(const platform::EngineSettings& settings) : _engine(settings) {}

GameRun::~GameRun() {
    // The destructor's body runs before members are destroyed, so the engine and context still
    // exist while the collector closes. This also covers a run left by an exception.
    if (const auto& collector = _context.outside().collector) {
        collector->Close();
    }
}

Scripts::Infrastructure::ProcessContext::Outside GameRun::Outside(const Options& options) {
    Scripts::Infrastructure::ProcessContext::Outside outside;
    outside.adFill = options.adFill;
    outside.eventLogFolder = options.eventLogFolder;
    // Only a windowed run falls back to the default folder; a headless one without the option
    // keeps an empty path.
    if (outside.eventLogFolder.empty() && !options.headless) {
        outside.eventLogFolder = DefaultStateFolder();
    }
    outside.collectorUrl = options.collectorUrl;
    // The option wins over the environment, and a variable set to nothing counts as unset.
    if (const char* url = std::getenv("REDOUBT_COLLECTOR_URL");
        outside.collectorUrl.empty() && url != nullptr && *url != '\0') {
        if (const std::string problem = Scripts::Analytics::CollectorUrlProblem(url);
            !problem.empty()) {
            throw platform::InputError("REDOUBT_COLLECTOR_URL: " + platform::Escaped(problem, 200));
        }
        outside.collectorUrl = url;
    }
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    // Milliseconds since the epoch, then the seed: seed 7 at 1700000000000 gives
    // "1700000000000-7".
    outside.runId = std::to_string(millis) + "-" + std::to_string(options.seed);
    return outside;
}

std::string DefaultStateFolder() {
    // A relative path is passed over, as the XDG convention asks, and HOME is tried next. With
    // neither usable the result is empty.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && *state == '/') {
        return std::string(state) + "/redoubt";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
        return std::string(home) + "/.local/state/redoubt";
    }
    return {};
}

void GameRun::Start(const Options& options, Files files, glm::ivec2 screen) {
    if (files.replay) {
        // The recorded screen size replaces the caller's, since recorded pointer positions belong
        // to that screen.
        screen = files.replay->setup.screen;
        _replayer.emplace(std::move(*files.replay));
    }
    // Copied now because files.level is moved into the scene builder below, while the recorder
    // needs the hash later.
    const std::uint64_t levelHash = files.level.hash;
    // The outside settings and screen size go in before the scene loads, so that whatever the load
    // builds finds them in place.
    _context.outside() = std::move(files.outside);
    _engine.ui().SetScreenSize(screen.x, screen.y);
    _engine.scene().Register(level::LevelSceneName,
                             level::LevelSceneBuilder(std::move(files.level)));
    _engine.scene().Load(level::LevelSceneName);
    // Moved into the member first: the player is made from that, not from the argument, which ends
    // with this call.
    _script = std::move(files.script);
    if (_script) {
        _player.emplace(*_script, _engine.input(), UiLocator(_engine.ui()));
    }
    if (options.autoplay) {
        _autopilot.emplace(_engine.scene(), _engine.input(), UiLocator(_engine.ui()), options.seed);
    }
    if (!options.recordPath.empty()) {
        RecordingSetup setup;
        setup.game = GameVersion;
        // Taken from the engine's settings, not the options, because a replay may have overridden
        // them.
        setup.seed = _engine.settings().seed;
        setup.level = levelHash;
        setup.hashEvery = options.hashEvery.value_or(DefaultHashEvery);
        setup.frameTime = static_cast<float>(options.frameTime);
        setup.screen = screen;
        setup.keyboard = _engine.settings().hasKeyboard;
        setup.debugKeys = _engine.settings().debugKeys;
        setup.ads = _context.outside().adFill;
        NamingOption("--record", [&] {
            _recorder.emplace(options.recordPath, std::move(setup));
            return 0;
        });
    }
}

void GameRun::Frame(float frameTime) {
    // Input is captured before the engine runs, so the recording holds what this frame acts on;
    // AfterFrame then sees the result. Input set after this point belongs to the next frame.
    if (_recorder) {
        const platform::Vec2 size = _engine.ui().ScreenSize();
        _recorder->BeforeFrame(_engine.input().Capture(), frameTime,
                               {static_cast<int>(size.x), static_cast<int>(size.y)});
    }
    _engine.Frame(frameTime);
    if (_recorder) {
        _recorder->AfterFrame(_engine);
    }
}

void GameRun::Finish() {
    if (_recorder) {
        NamingOption("--record", [&] {
            _recorder->Finish(_engine);
            return 0;
        });
    }
}

// An empty result means that the frame matched or that there is no replay; otherwise the text
// describes the first difference this step found.
std::optional<std::string> GameRun::ReplayFrame() {
    if (!_replayer) {
        return std::nullopt;
    }
    if (const std::optional<ReplayMismatch> mismatch = _replayer->Step(_engine)) {
        return Describe(*mismatch);
    }
    return std::nullopt;
}

std::string GameRun::ReplaySummary() const {
    if (!_replayer) {
        return {};
    }
    const std::uint64_t compared = _replayer->Compared();
    // For example: "replayed 600 of 600 frames; 1 hash agrees with the recording".
    return "replayed " + std::to_string(_replayer->Played()) + " of " +
           std::to_string(_replayer->Frames()) + " frames; " + std::to_string(compared) +
           (compared == 1 ? " hash agrees" : " hashes agree") + " with the recording";
}

void GameRun::PlayScript(double clock) {
    if (_player) {
        NamingOption("--script", [&] {
            _player->Apply(clock);
            return 0;
        });
    }
}

// Call this for each frame, before Frame: the autopilot lifts a tap only on its next Apply, so a
// skipped call would leave the pointer pressed.
void GameRun::Steer(double now) {
    if (_autopilot) {
        _autopilot->Apply(now);
    }
}

bool EscapeAsksToQuit(const platform::Scene& scene) {
    const auto* windows = scene.FindObjectOfType<Windows>();
    // With a window on top, Escape is not a request to quit. A scene without a Windows object
    // counts as having none open.
    return windows == nullptr || windows->Top() == nullptr;
}

}  // namespace app
