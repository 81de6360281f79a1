#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "app/autopilot/Autopilot.h"
#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace platform {
class Scene;
class Ui;
}  // namespace platform

namespace app {

// Random play for finding faults: it does what a restless person does with the game, through the
// same inputs a person has. It drags the on-screen joystick about, taps random points and the
// buttons it sees, presses and holds keys, lets the game lose its focus for a while, and taps the
// end screen's Restart when that is up. Now and then it hands the game to the autopilot for a
// spell, so that its mischief also reaches the later parts of the level (the shops, the zones,
// the boss). It never writes game state.
//
// Deterministic: the same seed and the same game give the same moves.
class Monkey {
public:
    // What it is doing, for the progress lines.
    enum class Act : std::uint8_t { Idle, Drag, Tap, TapButton, Key, HoldKeys, FocusLoss, Calm };

    Monkey(platform::Scene& scene, platform::Input& input, platform::Ui& ui, std::uint64_t seed);
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // Before a frame that begins at `now` (seconds of the run).
    void Apply(double now);

    // The game has lost its focus: the frontend steps nothing meanwhile, as a window or a tab
    // that is not in front does.
    [[nodiscard]] bool FocusLost() const { return act_ == Act::FocusLoss; }
    [[nodiscard]] const char* Doing() const;
    // Acts begun, by kind.
    [[nodiscard]] int Count(Act act) const { return counts_[static_cast<std::size_t>(act)]; }

private:
    void Begin(double now);
    void Continue(double now);
    void End();
    // A random point on the screen, in pixels.
    [[nodiscard]] platform::Vec2 AnyPoint();
    // The centre of a random button that a finger would press now, if any shows.
    [[nodiscard]] std::optional<platform::Vec2> AnyButton();
    [[nodiscard]] double Uniform(double from, double to);
    [[nodiscard]] bool Chance(double p) { return Uniform(0.0, 1.0) < p; }

    platform::Scene& scene_;
    platform::Input& input_;
    platform::Ui& ui_;
    std::mt19937_64 random_;
    Autopilot autopilot_;

    Act act_ = Act::Idle;
    double until_ = 0.0;  // when the act ends
    std::array<int, 8> counts_{};

    // a drag: where the finger went down, where it heads, when it turns
    platform::Vec2 finger_{0.0f};
    platform::Vec2 heading_{0.0f};
    double turnAt_ = 0.0;
    bool pointerDown_ = false;  // held by the monkey
    bool releaseTap_ = false;   // a tap to let go of before the next frame
    std::vector<platform::Key> held_;
    std::vector<platform::Key> pressed_;  // for one frame
};

}  // namespace app
