/*
 * Reads a JSON timeline of inputs and plays it into the engine's input. Parsing checks the form of
 * each event and sorts the events by time, so a malformed script is refused before anything is
 * played. ScriptPlayer then walks the sorted list with one index, applying what is due at each
 * call of Apply. Named UI elements are looked up only when their event is applied, because their
 * place depends on the screen at that moment.
 */
#include "app/script/Script.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/JsonFile.h"

namespace app {

using platform::JsonReader;

namespace {

// "at" and then the inputs, of which an event has exactly one.
constexpr std::string_view EventMembers[] = {
    "at",    "axis",  "releaseAxis", "engineAxis", "key",        "keyDown",
    "keyUp", "click", "pointerDown", "pointerUp",  "pointerMove"};

// Fail is relied on not to return, here and in the readers below: the code after it takes the
// value as valid.
platform::Key ReadKey(const JsonReader& value) {
    const std::string name = value.String();
    const platform::Key key = platform::KeyFromName(name);
    if (key == platform::Key::Unknown) {
        value.Fail("unknown key " + platform::Quoted(name));
    }
    return key;
}

// Fills either `element` or `point`, never both. An unset `point` is how PointOf and Apply
// recognise a named element.
void ReadTarget(const JsonReader& value, ScriptEvent& event) {
    if (value.IsString()) {
        event.element = value.String();
        if (event.element.empty()) {
            value.Fail("an element name must not be empty");
        }
        return;
    }
    if (!value.IsObject()) {
        value.Fail("must be an element name or a point {\"x\": .., \"y\": ..}");
    }
    value.OnlyMembers({"x", "y"});
    event.point = platform::Vec2{static_cast<float>(value.At("x").Number(0.0, 100000.0)),
                                 static_cast<float>(value.At("y").Number(0.0, 100000.0))};
}

ScriptEvent ReadEvent(const JsonReader& entry) {
    if (!entry.IsObject()) {
        entry.Fail("must be an object with \"at\" and one input");
    }
    entry.OnlyMembers(EventMembers, "input");
    ScriptEvent event;
    // Kept for PointOf, whose errors arise during play, when the reader is gone.
    event.path = entry.path();
    event.at = entry.At("at").Number(0.0, 1e7);
    int kinds = 0;
    // Skips "at", the first entry of EventMembers, so that entry must stay first. An event with
    // "key" and "click" counts 2 and one with only "at" counts 0; both are refused.
    for (const std::string_view kind : std::span(EventMembers).subspan(1)) {
        kinds += entry.Has(std::string(kind)) ? 1 : 0;
    }
    if (kinds != 1) {
        entry.Fail(
            "needs exactly one input besides \"at\" (axis, releaseAxis, engineAxis, key, "
            "keyDown, keyUp, click, pointerDown, pointerUp or pointerMove)");
    }
    if (entry.Has("axis")) {
        const JsonReader axis = entry.At("axis");
        event.kind = ScriptEvent::Kind::Axis;
        const char* const shape =
            "must be an object with \"Horizontal\" and/or \"Vertical\" in [-1, 1]";
        if (!axis.IsObject()) {
            axis.Fail(shape);
        }
        axis.OnlyMembers({"Horizontal", "Vertical"});
        if (!axis.Has("Horizontal") && !axis.Has("Vertical")) {
            axis.Fail(shape);
        }
        // A component left out is 0, so {"Horizontal": 1} gives the axis (1, 0) and does not keep
        // an earlier vertical value.
        const auto component = [&](const char* name) {
            return axis.Has(name) ? static_cast<float>(axis.At(name).Number(-1.0, 1.0)) : 0.0f;
        };
        event.axis = {component("Horizontal"), component("Vertical")};
    } else if (entry.Has("releaseAxis")) {
        event.kind = ScriptEvent::Kind::ReleaseAxis;
        // The member's presence already chose the kind; false is refused so that it cannot be read
        // as "do not release".
        if (!entry.At("releaseAxis").Boolean()) {
            entry.At("releaseAxis").Fail("must be true");
        }
    } else if (entry.Has("engineAxis")) {
        const JsonReader axis = entry.At("engineAxis");
        event.kind = ScriptEvent::Kind::EngineAxis;
        axis.OnlyMembers({"name", "value"});
        event.axisName = axis.At("name").String();
        if (event.axisName != platform::Input::Horizontal &&
            event.axisName != platform::Input::Vertical) {
            axis.At("name").Fail("must be \"Horizontal\" or \"Vertical\"");
        }
        event.axisValue = static_cast<float>(axis.At("value").Number(-1.0, 1.0));
    } else if (entry.Has("key")) {
        event.kind = ScriptEvent::Kind::Key;
        event.key = ReadKey(entry.At("key"));
    } else if (entry.Has("keyDown")) {
        event.kind = ScriptEvent::Kind::KeyDown;
        event.key = ReadKey(entry.At("keyDown"));
    } else if (entry.Has("keyUp")) {
        event.kind = ScriptEvent::Kind::KeyUp;
        event.key = ReadKey(entry.At("keyUp"));
    } else if (entry.Has("click")) {
        event.kind = ScriptEvent::Kind::Click;
        ReadTarget(entry.At("click"), event);
    } else if (entry.Has("pointerDown")) {
        event.kind = ScriptEvent::Kind::PointerDown;
        ReadTarget(entry.At("pointerDown"), event);
    } else if (entry.Has("pointerUp")) {
        event.kind = ScriptEvent::Kind::PointerUp;
        ReadTarget(entry.At("pointerUp"), event);
    } else {
        event.kind = ScriptEvent::Kind::PointerMove;
        ReadTarget(entry.At("pointerMove"), event);
    }
    return event;
}

bool IsPointer(ScriptEvent::Kind kind) {
    return kind == ScriptEvent::Kind::Click || kind == ScriptEvent::Kind::PointerDown ||
           kind == ScriptEvent::Kind::PointerUp || kind == ScriptEvent::Kind::PointerMove;
}

}  // namespace

Script Script::Load(const std::string& path) {
    return Parse(platform::ReadJsonFile(path), path);
}

Script Script::Parse(const nlohmann::json& document, const std::string& source) {
    const JsonReader root(document, source);
    if (!root.IsObject()) {
        root.Fail("must be an object with an \"events\" array");
    }
    // A "comment" member is accepted and its content is not read.
    root.OnlyMembers({"events", "comment"});
    Script script;
    script.source_ = source;
    const JsonReader events = root.At("events");
    const std::size_t count = events.Size();
    for (std::size_t i = 0; i < count; ++i) {
        script.events_.push_back(ReadEvent(events.At(i)));
    }
    // ScriptPlayer stops at the first event not yet due, so the list must be in time order. The
    // stable sort keeps the file's order for equal times, as with a pointerDown and pointerUp both
    // at 2.0.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.at < b.at; });
    return script;
}

// The script and the input are held by reference and must outlive the player. `locate` may be
// empty; PointOf then reports named elements as impossible to click.
ScriptPlayer::ScriptPlayer(const Script& script, platform::Input& input, ElementLocator locate)
    : script_(script), input_(input), locate_(std::move(locate)) {}

// A Key event applied last still needs one more Apply to let the key up, so this can be false
// while Pending() is already 0.
bool ScriptPlayer::Finished() const {
    return next_ >= script_.Events().size() && keysToRelease_.empty();
}

platform::Vec2 ScriptPlayer::PointOf(const ScriptEvent& event) const {
    if (event.point) {
        return *event.point;
    }
    // The test of `locate_` comes first because calling an empty std::function throws
    // std::bad_function_call, which would lose the event's place in the script.
    const ElementPoint found =
        locate_ ? locate_(event.element) : ElementPoint{std::nullopt, "there is no UI"};
    if (!found.point) {
        char at[32];
        std::snprintf(at, sizeof at, "%.2f", event.at);
        throw platform::InputError(
            platform::Escaped(script_.Source(), platform::MaxQuotedPathBytes) + ": " + event.path +
            ": cannot click " + platform::Quoted(event.element) + " at " + at +
            " s: " + found.reason);
    }
    return *found.point;
}

// `next_` only moves forward, so no event is applied twice, and a long frame may apply several in
// one call.
void ScriptPlayer::Apply(double now) {
    // Keys pressed before the last frame come up now, so they last exactly one frame.
    for (const platform::Key key : keysToRelease_) {
        input_.SetKey(key, false);
    }
    // Emptied before the events run, because Key events below fill it again for the next call.
    keysToRelease_.clear();
    const auto& events = script_.Events();
    bool pointerUsed = false;
    // The small tolerance covers rounding in summed frame times: ten steps of 0.1 add up to just
    // under 1.0, yet an event at 1.0 is still applied on that frame.
    while (next_ < events.size() && events[next_].at <= now + 1e-9) {
        const ScriptEvent& event = events[next_];
        // An element is found on the screen as the frame's earlier presses leave it, so one
        // named after another pointer event waits for the next frame.
        if (IsPointer(event.kind) && !event.point && pointerUsed) {
            // Everything behind the waiting event waits too, even a key that is due, so the order
            // holds. Two clicks on named elements at the same time thus take two frames.
            break;
        }
        // Advanced before the event is applied: if PointOf throws, Pending() no longer counts this
        // event.
        ++next_;
        // Events with an explicit point count as well, since they too can change what is on the
        // screen.
        pointerUsed = pointerUsed || IsPointer(event.kind);
        switch (event.kind) {
            case ScriptEvent::Kind::Axis:
                input_.ForceJoystick(event.axis);
                break;
            case ScriptEvent::Kind::ReleaseAxis:
                input_.ForceJoystick(std::nullopt);
                break;
            case ScriptEvent::Kind::EngineAxis:
                input_.ForceAxis(event.axisName, event.axisValue);
                break;
            case ScriptEvent::Kind::Key:
                input_.SetKey(event.key, true);
                // Let go at the start of the next Apply. KeyDown makes no such entry, so its key
                // stays down until something else releases it.
                keysToRelease_.push_back(event.key);
                break;
            case ScriptEvent::Kind::KeyDown:
                input_.SetKey(event.key, true);
                break;
            case ScriptEvent::Kind::KeyUp:
                input_.SetKey(event.key, false);
                break;
            case ScriptEvent::Kind::Click: {
                // Pressed and released in the same frame, on the spot as it is now: a button
                // that moves (a window scaling in) still takes the click.
                const platform::Vec2 point = PointOf(event);
                input_.PointerDown(point);
                input_.PointerUp(point);
                break;
            }
            case ScriptEvent::Kind::PointerDown:
                input_.PointerDown(PointOf(event));
                break;
            case ScriptEvent::Kind::PointerUp:
                input_.PointerUp(PointOf(event));
                break;
            case ScriptEvent::Kind::PointerMove:
                input_.PointerMove(PointOf(event));
                break;
        }
    }
}

}  // namespace app
