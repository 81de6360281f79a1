#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

enum class Key : std::uint8_t {
    Unknown,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Space,
    Enter,
    Escape,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    Left,
    Right,
    Up,
    Down,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

// "A", "Space", "F12", ...; Key::Unknown for a name that is no key.
[[nodiscard]] Key KeyFromName(std::string_view name);
[[nodiscard]] const char* KeyName(Key key);

// One change of the pointer, in the order it happened.
struct PointerEvent {
    enum class Kind : std::uint8_t { Move, Down, Up };
    Kind kind = Kind::Move;
    Vec2 position{0.0f};  // screen pixels from the top-left corner

    friend bool operator==(const PointerEvent&, const PointerEvent&) = default;
};

// Everything the frontends, scripts and players feed into the input before a frame, as the game
// reads it: held keys and this frame's edges, the pointer's state and queued events, the gamepad's
// stick and what a script forces. The on-screen joystick's own value is left out: the game writes
// it while it reads the pointer.
struct InputState {
    static constexpr std::size_t KeyCount = static_cast<std::size_t>(Key::Count);
    std::array<bool, KeyCount> held{};
    std::array<bool, KeyCount> pressed{};   // went down this frame
    std::array<bool, KeyCount> released{};  // went up this frame
    Vec2 pointer{0.0f};
    bool pointerHeld = false;
    std::vector<PointerEvent> pointerEvents;
    Vec2 gamepadStick{0.0f};
    std::optional<Vec2> forcedJoystick;
    std::map<std::string, float, std::less<>> forcedAxes;

    friend bool operator==(const InputState&, const InputState&) = default;
};

// Raw input of one frame, fed by the frontend (window events) or the headless script, and read by
// the game. Edges ("went down this frame") last until the end of the frame in which they happened.
class Input {
public:
    // axis names the game reads
    static constexpr const char* Horizontal = "Horizontal";
    static constexpr const char* Vertical = "Vertical";

    // keys
    void SetKey(Key key, bool down);
    [[nodiscard]] bool GetKey(Key key) const;
    [[nodiscard]] bool GetKeyDown(Key key) const;
    [[nodiscard]] bool GetKeyUp(Key key) const;

    // The pointer (mouse or first touch), in screen pixels from the top-left corner. Every
    // press, release and move is queued for the frame in order, so a release and the next press
    // in one frame both reach the UI. A press while held, or a release while up, is a move.
    void PointerDown(const Vec2& position);
    void PointerUp(const Vec2& position);
    void PointerMove(const Vec2& position);
    // Presses or releases the pointer at `position` when `down` differs from its state, else
    // moves it there.
    void SetPointer(const Vec2& position, bool down);
    // This frame's pointer events, oldest first; moves in a row are kept as the last one.
    [[nodiscard]] const std::vector<PointerEvent>& PointerEvents() const {
        return fed_.pointerEvents;
    }
    // The pointer's state after this frame's events.
    [[nodiscard]] const Vec2& PointerPosition() const { return fed_.pointer; }
    [[nodiscard]] bool PointerHeld() const { return fed_.pointerHeld; }

    // The engine's own axes: keyboard (WASD and arrows) and the gamepad's left stick, each in
    // [-1, 1]. A forced value (set by a script) replaces the devices until cleared.
    [[nodiscard]] float GetAxis(std::string_view name) const;
    void SetGamepadStick(const Vec2& stick) { fed_.gamepadStick = stick; }
    void ForceAxis(const std::string& name, float value) { fed_.forcedAxes[name] = value; }
    void ClearForcedAxis(const std::string& name) { fed_.forcedAxes.erase(name); }

    // The on-screen joystick's axes, written by the joystick (or forced by a script).
    [[nodiscard]] float GetJoystickAxis(std::string_view name) const;
    void SetJoystick(const Vec2& value) { joystick_ = value; }
    [[nodiscard]] const Vec2& Joystick() const { return joystick_; }
    void ForceJoystick(std::optional<Vec2> value) { fed_.forcedJoystick = value; }
    [[nodiscard]] const std::optional<Vec2>& ForcedJoystick() const { return fed_.forcedJoystick; }

    // The game runs with a keyboard (desktop): the keyboard-aware input service is chosen.
    [[nodiscard]] bool HasKeyboard() const { return hasKeyboard_; }
    void SetHasKeyboard(bool hasKeyboard) { hasKeyboard_ = hasKeyboard; }

    // Clears this frame's edges; the engine calls it at the end of every frame.
    void EndFrame();

    // What has been fed for the coming frame, and the same put back (a recording replayed).
    [[nodiscard]] const InputState& Capture() const { return fed_; }
    void Restore(const InputState& state) { fed_ = state; }

private:
    static constexpr std::size_t KeyCount = InputState::KeyCount;
    InputState fed_;
    Vec2 joystick_{0.0f};
    bool hasKeyboard_ = false;
};

}  // namespace platform
