#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "app/autopilot/Autopilot.h"
#include "app/record/Recorder.h"
#include "app/script/Script.h"
#include "core/ProcessContext.h"
#include "level/LevelData.h"
#include "platform/engine/Engine.h"

namespace platform {
class Scene;
}

namespace app {

struct Options;

// What every frontend does before its first frame, in one place: the files read and checked, the
// process context made before the engine, the level loaded at the screen's size, and whoever
// plays it (a script, the autopilot). The frontend then steps the engine at its own clock.
class GameRun {
public:
    // Every file a run needs, read and checked before anything runs.
    struct Files {
        std::optional<Script> script;
        level::LevelData level;
        Scripts::Infrastructure::ProcessContext::Outside outside;
        std::optional<Recording> replay;  // --replay, checked against the level and the build
    };
    // Raises platform::InputError naming the option of the first bad file.
    [[nodiscard]] static Files ReadFiles(const Options& options);

    // The engine's settings for the options: headless runs have no keyboard. A replay runs with
    // the recorded seed, keyboard and debug keys.
    [[nodiscard]] static platform::EngineSettings Settings(const Options& options, bool headless,
                                                           const Files* files = nullptr);

    // Makes the context and the engine; nothing is loaded yet, so a frontend may hold back what
    // the devices print while they open.
    explicit GameRun(const platform::EngineSettings& settings);
    // Closes the analytics collector while the engine's log still takes its last line.
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Where the run's analytics go and how advertisements answer, from the options and the
    // environment (the window game keeps an event log by default, a headless run none). Raises
    // platform::InputError naming REDOUBT_COLLECTOR_URL when it is unusable.
    [[nodiscard]] static Scripts::Infrastructure::ProcessContext::Outside Outside(
        const Options& options);

    // Loads the level at the given screen size (a replay's own) and makes its players; with
    // --record, starts the recording (raising platform::InputError naming --record when the file
    // cannot be written).
    void Start(const Options& options, Files files, glm::ivec2 screen);

    // Steps the game by one frame of `frameTime` unscaled seconds with the input fed so far, as
    // every frontend does; a recording notes the input before and the state after.
    void Frame(float frameTime);
    // At the end of a run: the recording's last hashes, and the file closed.
    void Finish();

    // A replay (--replay): its next frame played and checked. Returns a line naming the frame
    // and the parts of the state that differ from the recording, if any.
    [[nodiscard]] std::optional<std::string> ReplayFrame();
    [[nodiscard]] const Replayer* replayer() const { return _replayer ? &*_replayer : nullptr; }
    // One line about the replay so far: the frames played and the hashes that agreed.
    [[nodiscard]] std::string ReplaySummary() const;

    // Plays the script's events up to `clock` (seconds since the start); a bad event raises
    // platform::InputError naming --script.
    void PlayScript(double clock);
    // Lets the autopilot act for the frame about to run at unscaled time `now`.
    void Steer(double now);

    [[nodiscard]] platform::Engine& engine() { return _engine; }
    [[nodiscard]] const ScriptPlayer* script() const { return _player ? &*_player : nullptr; }
    [[nodiscard]] const Autopilot* autopilot() const { return _autopilot ? &*_autopilot : nullptr; }

private:
    // What outlives a scene reload lives in the context, made before the engine and kept after.
    Scripts::Infrastructure::ProcessContext _context;
    platform::Engine _engine;
    std::optional<Script> _script;  // the player reads its events from here
    std::optional<ScriptPlayer> _player;
    std::optional<Autopilot> _autopilot;
    std::optional<Recorder> _recorder;
    std::optional<Replayer> _replayer;
};

// The user's state folder for the game: $XDG_STATE_HOME/redoubt, else ~/.local/state/redoubt;
// empty when neither is known.
[[nodiscard]] std::string DefaultStateFolder();

// Escape belongs to the game's windows while one is shown (it closes the top one); only with none
// shown does a frontend ask whether to quit.
[[nodiscard]] bool EscapeAsksToQuit(const platform::Scene& scene);

}  // namespace app
