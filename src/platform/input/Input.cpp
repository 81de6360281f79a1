/*
 * Gathers what the devices or a script feed in before a frame into one state, which the game then
 * queries. Key changes set a held flag plus an edge flag, and pointer changes update the current
 * state and append to an ordered queue. Axis queries look for a forced value first and fall back
 * to the devices. EndFrame drops the edges and the queue but leaves held keys, the pointer and
 * forced values, so it has to come after the game has read the frame.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {
constexpr const char* KeyNames[] = {"Unknown",     "A",
                                    "B",           "C",
                                    "D",           "E",
                                    "F",           "G",
                                    "H",           "I",
                                    "J",           "K",
                                    "L",           "M",
                                    "N",           "O",
                                    "P",           "Q",
                                    "R",           "S",
                                    "T",           "U",
                                    "V",           "W",
                                    "X",           "Y",
                                    "Z",           "0",
                                    "1",           "2",
                                    "3",           "4",
                                    "5",           "6",
                                    "7",           "8",
                                    "9",           "Space",
                                    "Enter",       "Escape",
                                    "Tab",         "Backspace",
                                    "LeftShift",   "RightShift",
                                    "LeftControl", "RightControl",
                                    "Left",        "Right",
                                    "Up",          "Down",
                                    "F1",          "F2",
                                    "F3",          "F4",
                                    "F5",          "F6",
                                    "F7",          "F8",
                                    "F9",          "F10",
                                    "F11",         "F12"};
// Catches a key added without its name, but not a wrong order: names are looked up by the enum's
// value, so both lists must change at the same place.
static_assert(sizeof(KeyNames) / sizeof(KeyNames[0]) == static_cast<std::size_t>(Key::Count));

std::size_t Index(Key key) {
    return static_cast<std::size_t>(key);
}
}  // namespace

Key KeyFromName(std::string_view name) {
    for (std::size_t i = 1; i < static_cast<std::size_t>(Key::Count); ++i) {
        if (name == KeyNames[i]) {
            return static_cast<Key>(i);
        }
    }
    return Key::Unknown;
}

const char* KeyName(Key key) {
    const std::size_t i = Index(key);
    return i < static_cast<std::size_t>(Key::Count) ? KeyNames[i] : "Unknown";
}

void Input::SetKey(Key key, bool down) {
    const std::size_t i = Index(key);
    // A repeated report of the same state is dropped, so a key held down gives one pressed edge,
    // not one per repeat. The range check comes before the array access.
    if (key == Key::Unknown || i >= KeyCount || fed_.held[i] == down) {
        return;
    }
    // Edges are set here and not taken back, so a key tapped within one frame ends with held false
    // but both pressed and released true, and the tap is not lost.
    fed_.held[i] = down;
    (down ? fed_.pressed : fed_.released)[i] = true;
}

bool Input::GetKey(Key key) const {
    return Index(key) < KeyCount && fed_.held[Index(key)];
}

bool Input::GetKeyDown(Key key) const {
    return Index(key) < KeyCount && fed_.pressed[Index(key)];
}

bool Input::GetKeyUp(Key key) const {
    return Index(key) < KeyCount && fed_.released[Index(key)];
}

void Input::PointerDown(const Vec2& position) {
    // A second press without a release would give the UI two Downs in a row; as a move it keeps
    // Down and Up alternating.
    if (fed_.pointerHeld) {
        PointerMove(position);
        return;
    }
    fed_.pointer = position;
    fed_.pointerHeld = true;
    fed_.pointerEvents.push_back({PointerEvent::Kind::Down, position});
}

void Input::PointerUp(const Vec2& position) {
    if (!fed_.pointerHeld) {
        PointerMove(position);
        return;
    }
    fed_.pointer = position;
    fed_.pointerHeld = false;
    fed_.pointerEvents.push_back({PointerEvent::Kind::Up, position});
}

void Input::PointerMove(const Vec2& position) {
    if (position == fed_.pointer) {
        return;
    }
    fed_.pointer = position;
    // A mouse reports many moves a frame; only where the last one ended matters.
    if (!fed_.pointerEvents.empty() && fed_.pointerEvents.back().kind == PointerEvent::Kind::Move) {
        // Only the last event is merged into, so a move after a Down or Up starts a new entry and
        // the order around clicks is kept.
        fed_.pointerEvents.back().position = position;
    } else {
        fed_.pointerEvents.push_back({PointerEvent::Kind::Move, position});
    }
}

void Input::SetPointer(const Vec2& position, bool down) {
    if (down == fed_.pointerHeld) {
        PointerMove(position);
    } else if (down) {
        PointerDown(position);
    } else {
        PointerUp(position);
    }
}

float Input::GetAxis(std::string_view name) const {
    // A forced value answers for whatever name it was set under, even one the devices don't know.
    // It is stored as given, so it is clamped here: 3 reads as 1.
    if (const auto it = fed_.forcedAxes.find(name); it != fed_.forcedAxes.end()) {
        return std::clamp(it->second, -1.0f, 1.0f);
    }
    float keys = 0.0f;
    float stick = 0.0f;
    if (name == Horizontal) {
        // Opposite keys cancel out: D and A together give 1 - 1 = 0, which leaves the stick to
        // decide.
        keys = (GetKey(Key::D) || GetKey(Key::Right) ? 1.0f : 0.0f) -
               (GetKey(Key::A) || GetKey(Key::Left) ? 1.0f : 0.0f);
        stick = fed_.gamepadStick.x;
    } else if (name == Vertical) {
        keys = (GetKey(Key::W) || GetKey(Key::Up) ? 1.0f : 0.0f) -
               (GetKey(Key::S) || GetKey(Key::Down) ? 1.0f : 0.0f);
        stick = fed_.gamepadStick.y;
    } else {
        return 0.0f;
    }
    // The device pushed further wins.
    const float value = std::abs(keys) >= std::abs(stick) ? keys : stick;
    // Keys win a tie: keys at -1 and the stick at 1 give -1. Keys are already within range, so the
    // clamp matters for a stick reported beyond it.
    return std::clamp(value, -1.0f, 1.0f);
}

float Input::GetJoystickAxis(std::string_view name) const {
    // Unlike GetAxis, nothing is clamped here: the forced or written value is returned as it is.
    const Vec2 value = fed_.forcedJoystick ? *fed_.forcedJoystick : joystick_;
    if (name == Horizontal) {
        return value.x;
    }
    if (name == Vertical) {
        return value.y;
    }
    return 0.0f;
}

void Input::EndFrame() {
    fed_.pressed.fill(false);
    fed_.released.fill(false);
    fed_.pointerEvents.clear();
}

}  // namespace platform
