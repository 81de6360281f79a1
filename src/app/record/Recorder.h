#pragma once

#include <cstdint>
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
// step the engine, then AfterFrame; Finish at the end. The file is a whole recording after every
// frame, the one being played included, so a run that stops at any point (killed, crashed) leaves
// a recording that replays up to there.
class Recorder {
public:
    // Creates `path` (the setup is written with the first frame); raises platform::InputError
    // when it cannot.
    Recorder(const std::string& path, RecordingSetup setup);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void BeforeFrame(const platform::InputState& input, float frameTime, glm::ivec2 screen);
    // Hashes the state every `hashEvery` frames.
    void AfterFrame(platform::Engine& engine);
    // Hashes the state after the last frame (when not hashed yet); raises platform::InputError
    // when the file could not be written at some point.
    void Finish(platform::Engine& engine);

    [[nodiscard]] std::uint64_t Frames() const { return frames_; }

private:
    // The setup and the opening of the steps, at the file's start.
    void WriteHead();
    // Writes the step being recorded and the file's end from where the step begins.
    void WritePending();

    std::string path_;
    int file_ = -1;
    bool failed_ = false;  // a write did not go through
    RecordingSetup setup_;
    platform::InputState last_;
    float frameTime_;
    glm::ivec2 screen_;
    std::optional<RecordedStep> pending_;
    std::uint64_t pendingAt_ = 0;  // where the step being recorded begins in the file
    std::uint64_t written_ = 0;    // the file's length
    std::uint64_t frames_ = 0;     // frames begun
    bool first_ = true;            // no step written yet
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
