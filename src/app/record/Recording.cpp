/*
 * Converts recordings between memory and JSON and works out the steps they are made of. Between
 * reduces two input states to what changed and Apply rebuilds the later state from the earlier
 * one, so both must treat each field alike; they share one rule for where pointer events leave the
 * pointer. The writers omit what did not change. The reader checks types and ranges as it goes and
 * finally compares the stated frame count with the sum over the steps. It carries on after Fail
 * without returning, so it relies on Fail not coming back.
 */
#include "app/record/Recording.h"

#include <cstdio>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/record/StateHash.h"
#include "platform/core/JsonFile.h"

namespace app {

namespace {

using platform::InputState;
using platform::JsonReader;
using platform::Key;
using platform::PointerEvent;
using platform::Vec2;

// Key i is stored by shifting by i, and shifting a 64-bit value by 64 or more is undefined.
static_assert(InputState::KeyCount <= 64, "the keys are kept one bit a key");

constexpr double MaxPointerPixels = 1e6;  // a pointer far off any screen is a broken file
constexpr int MaxScreenPixels = 16384;
constexpr double MaxRecordedFrameTime = 0.25;
// A stick's or an axis's value: a unit vector's rounding may pass 1 by a hair.
constexpr double MaxAxis = 1.5;

// Key i becomes bit i: with only keys 1 and 3 set the result is 2 + 8 = 10.
std::uint64_t KeyBits(const std::array<bool, InputState::KeyCount>& keys) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i]) {
            // The 1 is widened before the shift, as a plain int has too few bits for the higher
            // keys.
            bits |= std::uint64_t{1} << i;
        }
    }
    return bits;
}

// The reverse of KeyBits: 10 sets keys 1 and 3 again. Bits at or above KeyCount are ignored.
std::array<bool, InputState::KeyCount> KeysOf(std::uint64_t bits) {
    std::array<bool, InputState::KeyCount> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        keys[i] = (bits >> i & 1u) != 0;
    }
    return keys;
}

nlohmann::ordered_json KeyNames(std::uint64_t bits) {
    nlohmann::ordered_json names = nlohmann::ordered_json::array();
    // Starts at 1, so a set bit 0 leaves no name in the file.
    for (std::size_t i = 1; i < InputState::KeyCount; ++i) {
        if ((bits >> i & 1u) != 0) {
            names.push_back(platform::KeyName(static_cast<Key>(i)));
        }
    }
    return names;
}

nlohmann::ordered_json Pair(const Vec2& v) {
    return nlohmann::ordered_json::array({v.x, v.y});
}

const char* PointerKindName(PointerEvent::Kind kind) {
    switch (kind) {
        case PointerEvent::Kind::Down:
            return "down";
        case PointerEvent::Kind::Up:
            return "up";
        case PointerEvent::Kind::Move:
            // Shares the return below, which also gives a result for a value outside the
            // enumerators.
            break;
    }
    return "move";
}

// Where the pointer is and whether it is held after a frame's events, had nothing else moved it.
std::pair<Vec2, bool> PointerAfterEvents(const InputState& before,
                                         const std::vector<PointerEvent>& events) {
    Vec2 at = before.pointer;
    bool held = before.pointerHeld;
    // Events apply in order: each sets the position, and only down and up change the hold. From a
    // released pointer, a down at (5, 5) and a move to (9, 5) end at (9, 5), held. Without events
    // the earlier state stands.
    for (const PointerEvent& event : events) {
        at = event.position;
        if (event.kind != PointerEvent::Kind::Move) {
            held = event.kind == PointerEvent::Kind::Down;
        }
    }
    return {at, held};
}

// ---- reading

std::uint64_t Whole(const JsonReader& at, std::uint64_t most) {
    const nlohmann::json& value = at.value();
    // The library counts unsigned numbers as integers too. Only the signed kind is read as
    // int64_t, because a large unsigned value could turn negative there and be refused wrongly.
    if (!value.is_number_integer() ||
        (!value.is_number_unsigned() && value.get<std::int64_t>() < 0)) {
        at.Fail("must be a whole number, 0 or more");
    }
    const std::uint64_t n = value.get<std::uint64_t>();
    if (n > most) {
        at.Fail("must be at most " + std::to_string(most));
    }
    return n;
}

float FloatIn(const JsonReader& at, double least, double most) {
    return static_cast<float>(at.Number(least, most));
}

Vec2 PairIn(const JsonReader& at, double least, double most) {
    if (!at.IsArray() || at.Size() != 2) {
        at.Fail("must be a pair of numbers [x, y]");
    }
    return {FloatIn(at.At(0), least, most), FloatIn(at.At(1), least, most)};
}

glm::ivec2 Screen(const JsonReader& at) {
    if (!at.IsArray() || at.Size() != 2) {
        at.Fail("must be [width, height] in pixels");
    }
    // The limit fits an int, so the casts lose nothing. A size of 0 passes here; Parse refuses it,
    // both for the setup and for a step.
    return {static_cast<int>(Whole(at.At(0), MaxScreenPixels)),
            static_cast<int>(Whole(at.At(1), MaxScreenPixels))};
}

std::uint64_t Keys(const JsonReader& at) {
    if (!at.IsArray()) {
        at.Fail("must be an array of key names");
    }
    // An empty array gives 0. For "keys" that means no key is held any more, unlike an absent
    // member, which means no change.
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < at.Size(); ++i) {
        const JsonReader name = at.At(i);
        const Key key = platform::KeyFromName(name.String());
        if (key == Key::Unknown) {
            name.Fail("unknown key " + platform::Quoted(name.String()));
        }
        const std::uint64_t bit = std::uint64_t{1} << static_cast<std::size_t>(key);
        // A repeated name would set the same bit again and go unnoticed, so it is reported
        // instead.
        if ((bits & bit) != 0) {
            name.Fail("the key " + platform::Quoted(name.String()) + " twice");
        }
        bits |= bit;
    }
    return bits;
}

std::vector<PointerEvent> PointerEvents(const JsonReader& at) {
    if (!at.IsArray()) {
        at.Fail("must be an array of pointer events");
    }
    std::vector<PointerEvent> events;
    for (std::size_t i = 0; i < at.Size(); ++i) {
        const JsonReader event = at.At(i);
        event.OnlyMembers({"down", "up", "move"}, "pointer event");
        if (!event.IsObject() || event.value().size() != 1) {
            event.Fail("must be one of {\"down\": [x, y]}, {\"up\": [x, y]}, {\"move\": [x, y]}");
        }
        // The checks above leave exactly one member with one of three names, so begin() is valid
        // and whatever is neither "down" nor "up" is a move.
        const std::string kind = event.value().begin().key();
        PointerEvent parsed;
        parsed.kind = kind == "down" ? PointerEvent::Kind::Down
                      : kind == "up" ? PointerEvent::Kind::Up
                                     : PointerEvent::Kind::Move;
        parsed.position = PairIn(event.At(kind), -MaxPointerPixels, MaxPointerPixels);
        events.push_back(parsed);
    }
    return events;
}

std::map<std::string, float, std::less<>> Axes(const JsonReader& at) {
    if (!at.IsObject()) {
        at.Fail("must be an object of axis values");
    }
    at.OnlyMembers({platform::Input::Horizontal, platform::Input::Vertical}, "axis");
    std::map<std::string, float, std::less<>> axes;
    for (const auto& [name, value] : at.value().items()) {
        axes[name] = FloatIn(at.At(name), -MaxAxis, MaxAxis);
    }
    return axes;
}

std::uint64_t HashValue(const JsonReader& at) {
    // A value that is not a string becomes empty text and fails the length test, so it gets the
    // same message as a malformed hash.
    const std::string text = at.IsString() ? at.String() : std::string();
    if (text.size() != 16 || text.find_first_not_of("0123456789abcdef") != std::string::npos) {
        at.Fail("must be a hash of 16 hexadecimal digits");
    }
    // Sixteen hexadecimal digits are exactly 64 bits, so after the check above the conversion can
    // neither overflow nor meet a bad character.
    return std::stoull(text, nullptr, 16);
}

StateHashes Hashes(const JsonReader& at) {
    if (!at.IsObject()) {
        at.Fail("must be an object of the state's hashes by part");
    }
    // begin and end come from separate calls, so both must refer to one container, and its strings
    // must outlive these views.
    const std::vector<std::string_view> parts(StatePartNames().begin(), StatePartNames().end());
    at.OnlyMembers(parts, "part");
    StateHashes hashes;
    // Follows the order of the known parts, not that of the file's members, because a replay
    // compares hashes by index.
    for (const std::string_view part : parts) {
        hashes.emplace_back(std::string(part), HashValue(at.At(std::string(part))));
    }
    return hashes;
}

RecordedStep Step(const JsonReader& at) {
    if (!at.IsObject()) {
        at.Fail("must be an object");
    }
    at.OnlyMembers({"dt", "screen", "keys", "pressed", "released", "pointer", "at", "pointerHeld",
                    "stick", "joystick", "axes", "quiet", "hashes"});
    // An absent member leaves its field at the default. For the optional fields that means the
    // value of the frame before stays in force.
    RecordedStep step;
    if (at.Has("dt")) {
        step.frameTime = FloatIn(at.At("dt"), 0.0, MaxRecordedFrameTime);
    }
    if (at.Has("screen")) {
        step.screen = Screen(at.At("screen"));
    }
    if (at.Has("keys")) {
        step.held = Keys(at.At("keys"));
    }
    if (at.Has("pressed")) {
        step.pressed = Keys(at.At("pressed"));
    }
    if (at.Has("released")) {
        step.released = Keys(at.At("released"));
    }
    if (at.Has("pointer")) {
        step.pointerEvents = PointerEvents(at.At("pointer"));
    }
    if (at.Has("at")) {
        step.pointer = PairIn(at.At("at"), -MaxPointerPixels, MaxPointerPixels);
    }
    if (at.Has("pointerHeld")) {
        step.pointerHeld = at.At("pointerHeld").Boolean();
    }
    if (at.Has("stick")) {
        step.gamepadStick = PairIn(at.At("stick"), -MaxAxis, MaxAxis);
    }
    if (at.Has("joystick")) {
        const JsonReader joystick = at.At("joystick");
        // There are three cases: an absent member leaves the outer optional empty, meaning no
        // change; null stores an empty inner one, meaning the value was cleared; a pair stores a
        // new value. The type is spelled out because assigning std::nullopt would empty the outer
        // optional and lose the second case.
        step.forcedJoystick = joystick.IsNull()
                                  ? std::optional<Vec2>()
                                  : std::optional<Vec2>(PairIn(joystick, -MaxAxis, MaxAxis));
    }
    if (at.Has("axes")) {
        step.forcedAxes = Axes(at.At("axes"));
    }
    if (at.Has("quiet")) {
        // One below the limit, because the step's own first frame counts as well.
        step.quiet = Whole(at.At("quiet"), MaxRecordingFrames - 1);
    }
    if (at.Has("hashes")) {
        step.hashes = Hashes(at.At("hashes"));
    }
    return step;
}

}  // namespace

std::string HashText(std::uint64_t hash) {
    // Sixteen digits and the terminating zero. The padding is needed since HashValue takes exactly
    // 16 digits: 255 becomes 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

RecordedStep RecordedStep::Between(const InputState& before, const InputState& after) {
    // Fills in only what comes from the input; frame time, screen, quiet count and hashes are left
    // to the caller.
    RecordedStep step;
    if (before.held != after.held) {
        step.held = KeyBits(after.held);
    }
    // Presses and releases belong to a single frame, so they are stored as they are, without
    // comparing them to the frame before. Held keys are stored only on a change, and then as the
    // whole set.
    step.pressed = KeyBits(after.pressed);
    step.released = KeyBits(after.released);
    step.pointerEvents = after.pointerEvents;
    // Position and hold are stored only where the events alone would not lead to them. If a move
    // ends at (3, 4) and the pointer is there, "at" is omitted; if the pointer is elsewhere, its
    // real position is kept.
    const auto [at, held] = PointerAfterEvents(before, after.pointerEvents);
    if (at != after.pointer) {
        step.pointer = after.pointer;
    }
    if (held != after.pointerHeld) {
        step.pointerHeld = after.pointerHeld;
    }
    if (before.gamepadStick != after.gamepadStick) {
        step.gamepadStick = after.gamepadStick;
    }
    if (before.forcedJoystick != after.forcedJoystick) {
        step.forcedJoystick = after.forcedJoystick;
    }
    if (before.forcedAxes != after.forcedAxes) {
        step.forcedAxes = after.forcedAxes;
    }
    return step;
}

InputState RecordedStep::Apply(const InputState& before) const {
    // Starting from a copy carries over whatever the step does not mention.
    InputState after = before;
    if (held) {
        after.held = KeysOf(*held);
    }
    // Set even when the bits are 0, which is what ends a press after one frame.
    after.pressed = KeysOf(pressed);
    after.released = KeysOf(released);
    after.pointerEvents = pointerEvents;
    // Uses the same rule as Between, so a stored position or hold corrects the outcome of the
    // events and wins over it.
    const auto [at, isHeld] = PointerAfterEvents(before, pointerEvents);
    after.pointer = pointer.value_or(at);
    after.pointerHeld = pointerHeld.value_or(isHeld);
    if (gamepadStick) {
        after.gamepadStick = *gamepadStick;
    }
    if (forcedJoystick) {
        after.forcedJoystick = *forcedJoystick;
    }
    if (forcedAxes) {
        after.forcedAxes = *forcedAxes;
    }
    return after;
}

// Has to test each field that can change the input, frame time or screen: the recorder keeps
// nothing of a quiet frame but a count, so a change overlooked here would be lost. A key that
// merely stays held does not prevent a quiet frame.
bool RecordedStep::Quiet() const {
    return !frameTime && !screen && !held && pressed == 0 && released == 0 &&
           pointerEvents.empty() && !pointer && !pointerHeld && !gamepadStick && !forcedJoystick &&
           !forcedAxes;
}

// The recorder cuts the closing brace off this object's text and appends the steps, so it must
// stay an object with at least one member. Names and forms must match what Parse reads, such as
// the level as hash text but the seed as a number.
nlohmann::ordered_json SetupJson(const RecordingSetup& setup) {
    return {{"format", RecordingFormat},
            {"version", RecordingVersion},
            {"game", setup.game},
            {"seed", setup.seed},
            {"level", HashText(setup.level)},
            {"hashEvery", setup.hashEvery},
            {"frameTime", setup.frameTime},
            {"screen", nlohmann::ordered_json::array({setup.screen.x, setup.screen.y})},
            {"keyboard", setup.keyboard},
            {"debugKeys", setup.debugKeys},
            {"ads", AdFillName(setup.ads)}};
}

nlohmann::ordered_json StepJson(const RecordedStep& step) {
    // Created as an object because a default JSON value is null: a step without any change must be
    // written as {}, and Step refuses anything but an object.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    if (step.frameTime) {
        json["dt"] = *step.frameTime;
    }
    if (step.screen) {
        json["screen"] = {step.screen->x, step.screen->y};
    }
    if (step.held) {
        json["keys"] = KeyNames(*step.held);
    }
    if (step.pressed != 0) {
        json["pressed"] = KeyNames(step.pressed);
    }
    if (step.released != 0) {
        json["released"] = KeyNames(step.released);
    }
    if (!step.pointerEvents.empty()) {
        nlohmann::ordered_json events = nlohmann::ordered_json::array();
        for (const PointerEvent& event : step.pointerEvents) {
            // Each event becomes an object with a single member, such as {"down": [5.0, 5.0]}, the
            // shape PointerEvents expects.
            events.push_back({{PointerKindName(event.kind), Pair(event.position)}});
        }
        json["pointer"] = std::move(events);
    }
    if (step.pointer) {
        json["at"] = Pair(*step.pointer);
    }
    if (step.pointerHeld) {
        json["pointerHeld"] = *step.pointerHeld;
    }
    if (step.gamepadStick) {
        json["stick"] = Pair(*step.gamepadStick);
    }
    if (step.forcedJoystick) {
        // The outer optional is known to be set here; an empty inner one is written as null, which
        // Step reads back as a cleared value.
        json["joystick"] =
            *step.forcedJoystick ? Pair(**step.forcedJoystick) : nlohmann::ordered_json(nullptr);
    }
    if (step.forcedAxes) {
        nlohmann::ordered_json axes = nlohmann::ordered_json::object();
        for (const auto& [name, value] : *step.forcedAxes) {
            axes[name] = value;
        }
        json["axes"] = std::move(axes);
    }
    if (step.quiet > 0) {
        json["quiet"] = step.quiet;
    }
    if (step.hashes) {
        nlohmann::ordered_json hashes = nlohmann::ordered_json::object();
        for (const auto& [part, hash] : *step.hashes) {
            hashes[part] = HashText(hash);
        }
        json["hashes"] = std::move(hashes);
    }
    return json;
}

// Puts the steps and then the frame count after the setup, the same order the recorder writes
// piece by piece.
nlohmann::ordered_json RecordingJson(const Recording& recording) {
    nlohmann::ordered_json json = SetupJson(recording.setup);
    nlohmann::ordered_json steps = nlohmann::ordered_json::array();
    for (const RecordedStep& step : recording.steps) {
        steps.push_back(StepJson(step));
    }
    json["steps"] = std::move(steps);
    json["frames"] = recording.frames;
    return json;
}

Recording Recording::Parse(const nlohmann::json& document, const std::string& source) {
    const JsonReader root(document, source);
    // Each test relies on the ones before it, so their order matters. Running ahead of the member
    // check, it tells the user that some other JSON file is not a recording, instead of
    // complaining about an unknown member.
    if (!root.IsObject() || !root.Has("format") || !root.At("format").IsString() ||
        root.At("format").String() != RecordingFormat) {
        throw platform::InputError(source + ": not a recording (it has no \"format\": \"" +
                                   RecordingFormat + "\")");
    }
    root.OnlyMembers({"format", "version", "game", "seed", "level", "hashEvery", "frameTime",
                      "screen", "keyboard", "debugKeys", "ads", "steps", "frames"});
    const JsonReader version = root.At("version");
    // Tested before the setup and steps are read, so a different version is reported as such and
    // not as a fault in some later member.
    if (version.Integer() != RecordingVersion) {
        version.Fail("recording format " + std::to_string(version.Integer()) +
                     " is not one this build reads (" + std::to_string(RecordingVersion) + ")");
    }
    Recording recording;
    RecordingSetup& setup = recording.setup;
    setup.game = root.At("game").String();
    setup.seed = Whole(root.At("seed"), UINT64_MAX);
    setup.level = HashValue(root.At("level"));
    setup.hashEvery = static_cast<int>(Whole(root.At("hashEvery"), MaxHashEvery));
    // Whole only sets an upper limit, and the recorder divides by this value, so 0 is refused
    // separately.
    if (setup.hashEvery == 0) {
        root.At("hashEvery").Fail("must be 1 or more");
    }
    setup.frameTime = FloatIn(root.At("frameTime"), 0.0, MaxRecordedFrameTime);
    setup.screen = Screen(root.At("screen"));
    setup.keyboard = root.At("keyboard").Boolean();
    setup.debugKeys = root.At("debugKeys").Boolean();
    const JsonReader ads = root.At("ads");
    const std::optional<AdFill> fill = AdFillNamed(ads.String());
    if (!fill) {
        ads.Fail(platform::Quoted(ads.String()) + " is not fill, fail, close-early or never-close");
    }
    setup.ads = *fill;
    if (setup.screen.x == 0 || setup.screen.y == 0) {
        root.At("screen").Fail("must be at least 1 x 1 pixels");
    }

    const JsonReader steps = root.At("steps");
    if (!steps.IsArray()) {
        steps.Fail("must be an array of steps");
    }
    for (std::size_t i = 0; i < steps.Size(); ++i) {
        RecordedStep step = Step(steps.At(i));
        if (step.screen && (step.screen->x == 0 || step.screen->y == 0)) {
            steps.At(i).At("screen").Fail("must be at least 1 x 1 pixels");
        }
        // A step counts for its first frame and its quiet ones: two steps with quiet 0 and 4 give
        // 1 + 5 = 6 frames. Since quiet is limited and the sum is tested after each step, it stops
        // at no more than twice the limit.
        recording.frames += 1 + step.quiet;
        if (recording.frames > MaxRecordingFrames) {
            steps.At(i).Fail("the recording is longer than the " +
                             std::to_string(MaxRecordingFrames) + " frames a run may have");
        }
        recording.steps.push_back(std::move(step));
    }
    const JsonReader frames = root.At("frames");
    // The count used is the sum over the steps; the stated one only confirms it, so a step added
    // or removed by hand is noticed.
    if (Whole(frames, MaxRecordingFrames) != recording.frames) {
        frames.Fail("says " + std::to_string(Whole(frames, MaxRecordingFrames)) +
                    " frames; the steps hold " + std::to_string(recording.frames));
    }
    return recording;
}

Recording Recording::Load(const std::string& path) {
    // The path also serves as the source name that starts the error messages.
    return Parse(platform::ReadJsonFile(path), path);
}

}  // namespace app
