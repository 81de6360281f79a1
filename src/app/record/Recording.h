#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include "ads/AdFill.h"
#include "platform/input/Input.h"

// A recording: how a run was started, the input the game read before each of its frames, with
// the frame's time and the screen's size, and hashes of the game's state along the way. The file
// is one JSON object (docs/recording.md describes it); frames that change nothing are counted,
// not written.
namespace app {

inline constexpr const char* RecordingFormat = "redoubt-recording";
inline constexpr int RecordingVersion = 1;
// A hash of the state every this many frames, unless the run asks otherwise.
inline constexpr int DefaultHashEvery = 60;
inline constexpr int MaxHashEvery = 1'000'000;
// The most frames a recording holds: as many as one run may have (MaxRunFrames).
inline constexpr std::uint64_t MaxRecordingFrames = 100'000'000;

// How the run began: what must be the same for a replay to take the same course.
struct RecordingSetup {
    std::string game;  // the build's version
    std::uint64_t seed = 1;
    std::uint64_t level = 0;  // the level's hash
    int hashEvery = DefaultHashEvery;
    float frameTime = 1.0f / 60.0f;  // of the first frame; each frame says when its own differs
    glm::ivec2 screen{1280, 720};    // at the start; each frame says when it changes
    bool keyboard = false;           // the game ran with a keyboard (the window)
    bool debugKeys = false;
    AdFill ads = AdFill::Fill;

    friend bool operator==(const RecordingSetup&, const RecordingSetup&) = default;
};

// The state's hashes by part ("figure", "monsters", ...), in the order the game lists them.
using StateHashes = std::vector<std::pair<std::string, std::uint64_t>>;

// One entry of the recording's frames: what changed before a frame, then `quiet` more frames in
// which nothing was fed and the frame time stayed, then (maybe) the state's hashes after them.
struct RecordedStep {
    std::optional<float> frameTime;
    std::optional<glm::ivec2> screen;
    std::optional<std::uint64_t> held;  // the keys held, one bit a key, when it changed
    std::uint64_t pressed = 0;          // went down before this frame
    std::uint64_t released = 0;         // went up before this frame
    std::vector<platform::PointerEvent> pointerEvents;
    std::optional<platform::Vec2> pointer;  // where it is, when its events do not say
    std::optional<bool> pointerHeld;        // the same for whether it is held
    std::optional<platform::Vec2> gamepadStick;
    std::optional<std::optional<platform::Vec2>> forcedJoystick;
    std::optional<std::map<std::string, float, std::less<>>> forcedAxes;
    std::uint64_t quiet = 0;
    std::optional<StateHashes> hashes;

    // The step that takes the input from `before` to `after`.
    [[nodiscard]] static RecordedStep Between(const platform::InputState& before,
                                              const platform::InputState& after);
    // The input of this step's first frame, from the one before it: the quiet frames that follow
    // have the same without edges or pointer events.
    [[nodiscard]] platform::InputState Apply(const platform::InputState& before) const;
    // Nothing fed and the frame time and screen kept: a frame that a quiet count can stand for.
    [[nodiscard]] bool Quiet() const;
};

struct Recording {
    RecordingSetup setup;
    std::vector<RecordedStep> steps;
    std::uint64_t frames = 0;  // the steps' frames, quiet ones included

    // Raises platform::InputError naming `source` and the JSON path of what is wrong.
    [[nodiscard]] static Recording Parse(const nlohmann::json& document, const std::string& source);
    [[nodiscard]] static Recording Load(const std::string& path);
};

// The JSON of the recording's members before its steps, of one step, and the whole recording.
[[nodiscard]] nlohmann::ordered_json SetupJson(const RecordingSetup& setup);
[[nodiscard]] nlohmann::ordered_json StepJson(const RecordedStep& step);
[[nodiscard]] nlohmann::ordered_json RecordingJson(const Recording& recording);

// "00ab..." : 16 hexadecimal digits.
[[nodiscard]] std::string HashText(std::uint64_t hash);

}  // namespace app
