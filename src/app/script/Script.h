#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace app {

// One input of a headless run's timeline. `at` counts real (unscaled) seconds from the start, so
// a paused game (a shop window) still sees its script go on.
struct ScriptEvent {
    enum class Kind {
        Axis,         // the on-screen joystick's axes from now on
        ReleaseAxis,  // the joystick back to rest and under the player's control again
        EngineAxis,   // one of the engine's own axes (keyboard/gamepad) forced from now on
        Key,          // press and release a key
        KeyDown,
        KeyUp,
        Click,  // press and release the pointer in one frame, at a point or on a named UI element
        PointerDown,
        PointerUp,
        PointerMove,
    };
    double at = 0.0;  // seconds, >= 0
    Kind kind = Kind::Key;
    platform::Vec2 axis{0.0f};
    std::string axisName;
    float axisValue = 0.0f;
    platform::Key key = platform::Key::Unknown;
    std::optional<platform::Vec2> point;  // screen pixels, top-left origin
    std::string element;                  // or a named UI element's centre
    std::string path;                     // where it stands in the file, for errors
};

class Script {
public:
    // Reads and checks a script file; raises platform::InputError naming the file and JSON path.
    [[nodiscard]] static Script Load(const std::string& path);
    [[nodiscard]] static Script Parse(const nlohmann::json& document, const std::string& source);

    [[nodiscard]] const std::vector<ScriptEvent>& Events() const { return events_; }
    [[nodiscard]] const std::string& Source() const { return source_; }

private:
    std::vector<ScriptEvent> events_;  // in time order; equal times keep the file's order
    std::string source_;
};

// Feeds a script into the engine's input, frame by frame.
class ScriptPlayer {
public:
    // Where to click a named UI element, or why it cannot be clicked now.
    struct ElementPoint {
        std::optional<platform::Vec2> point;
        std::string reason;
    };
    using ElementLocator = std::function<ElementPoint(const std::string& name)>;

    ScriptPlayer(const Script& script, platform::Input& input, ElementLocator locate);

    // Before a frame that begins at `now`: ends the key presses of the last frame, then applies
    // every event due by now, except that a pointer event naming an element waits for the next
    // frame behind an earlier pointer event. Raises platform::InputError when an event names an
    // element not shown.
    void Apply(double now);
    [[nodiscard]] bool Finished() const;
    // Events not applied yet: at the end of a run, those timed after it.
    [[nodiscard]] std::size_t Pending() const { return script_.Events().size() - next_; }

private:
    [[nodiscard]] platform::Vec2 PointOf(const ScriptEvent& event) const;

    const Script& script_;
    platform::Input& input_;
    ElementLocator locate_;
    std::size_t next_ = 0;
    std::vector<platform::Key> keysToRelease_;
};

}  // namespace app
