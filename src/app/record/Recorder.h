#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/record/Recording.h"

namespace platform {
class Engine;
}

namespace app {

// Writes a recording while a run plays, whoever feeds its input (a script, the autopilot, a
// person at the window, a random player). Call BeforeFrame with what the game is about to read,
// step the engine, then AfterFrame; Finish at the end. The file is written as the run goes, so a
// run that stops early leaves its frames so far once the recorder is gone.
class Recorder {
public:
    // Opens `path` and writes the setup; raises platform::InputError when it cannot.
    Recorder(const std::string& path, RecordingSetup setup);
    // Ends the file if Finish was not called (the frames so far, without a last hash).
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void BeforeFrame(const platform::InputState& input, float frameTime, glm::ivec2 screen);
    // Hashes the state every `hashEvery` frames.
    void AfterFrame(platform::Engine& engine);
    // Hashes the state after the last frame (when not hashed yet) and closes the file; raises
    // platform::InputError when it could not be written.
    void Finish(platform::Engine& engine);

    [[nodiscard]] std::uint64_t Frames() const { return frames_; }

private:
    void WriteHead();
    void Flush();
    void Close();

    std::string path_;
    std::ofstream out_;
    RecordingSetup setup_;
    platform::InputState last_;
    float frameTime_;
    glm::ivec2 screen_;
    std::optional<RecordedStep> pending_;
    std::uint64_t frames_ = 0;
    bool headWritten_ = false;
    bool first_ = true;
    bool closed_ = false;
};

// Where a replay left the recorded course: the first frame whose hashes differ, and the parts.
struct ReplayMismatch {
    std::uint64_t frame = 0;
    std::vector<std::string> parts;
};

// Plays a recording back into an engine made with its setup, frame by frame, at the recorded
// frame times, and compares the state's hashes wherever the recording has them.
class Replayer {
public:
    explicit Replayer(Recording recording);

    [[nodiscard]] const RecordingSetup& setup() const { return recording_.setup; }
    [[nodiscard]] std::uint64_t Frames() const { return recording_.frames; }
    [[nodiscard]] std::uint64_t Played() const { return played_; }
    [[nodiscard]] bool Finished() const { return played_ >= recording_.frames; }
    // The frame time of the next frame (0 when finished).
    [[nodiscard]] float NextFrameTime() const;
    // Hashes compared so far, each all parts of one frame.
    [[nodiscard]] std::uint64_t Compared() const { return compared_; }

    // Feeds the next frame's input and screen size, steps the engine by its frame time and
    // compares the hashes recorded after it. Returns the parts that differ, if any.
    std::optional<ReplayMismatch> Step(platform::Engine& engine);

private:
    Recording recording_;
    platform::InputState input_;
    float frameTime_;
    glm::ivec2 screen_;
    std::size_t step_ = 0;      // the step being played
    std::uint64_t within_ = 0;  // its frames played
    std::uint64_t played_ = 0;
    std::uint64_t compared_ = 0;
};

// "frame 1234: the figure, the loot differ from the recording"
[[nodiscard]] std::string Describe(const ReplayMismatch& mismatch);

}  // namespace app
