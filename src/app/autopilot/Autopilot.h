#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/autopilot/AutopilotGoal.h"
#include "app/autopilot/AutopilotRoute.h"
#include "app/autopilot/AutopilotSight.h"
#include "app/script/Script.h"
#include "platform/core/Object.h"

namespace platform {
class Camera;
class Input;
class Scene;
class Transform;
}  // namespace platform

namespace app {

// The demo and test player. It plays as a person does: it looks at the screen (LookAround),
// pushes the on-screen joystick and taps UI elements through the same hit test a finger meets.
// It never writes game state. Every decision tick it follows the most urgent of its goals
// (AutopilotGoal.h, which also tells how to add one); between ticks it steers each frame
// towards the next point of its way, going round the base and through its gate.
//
// Deterministic: the same seed and the same game give the same moves.
class Autopilot {
public:
    static constexpr double DecisionSeconds = 0.1;  // of the run, between two decisions

    // With the standard goals.
    Autopilot(platform::Scene& scene, platform::Input& input, ScriptPlayer::ElementLocator locate,
              std::uint64_t seed);
    Autopilot(platform::Scene& scene, platform::Input& input, ScriptPlayer::ElementLocator locate,
              std::vector<std::unique_ptr<AutopilotGoal>> goals);
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    // Before a frame that begins at `now` (seconds of the run): lets go of the last tap, decides
    // when a tick is due, and steers.
    void Apply(double now);

    // The goal followed since the last tick; empty before the first.
    [[nodiscard]] const char* Goal() const { return goal_ != nullptr ? goal_->Name() : ""; }
    // Taps that reached a button.
    [[nodiscard]] int Taps() const { return taps_; }
    // The seconds of the run at which it tapped the end screen's restart: one per level won.
    [[nodiscard]] const std::vector<double>& Wins() const { return wins_; }

private:
    void Decide(double now);
    void Steer();
    // Where to push the stick for the figure at `at` to come to `spot`, `distance` away.
    [[nodiscard]] platform::Vec3 Aim(const platform::Vec3& at, const platform::Vec3& spot,
                                     float distance);
    // Whether the element was found to tap.
    bool Tap(const std::string& element);

    platform::Scene& scene_;
    platform::Input& input_;
    ScriptPlayer::ElementLocator locate_;
    std::vector<std::unique_ptr<AutopilotGoal>> goals_;
    AutopilotGoal* goal_ = nullptr;
    AutopilotMemory memory_;
    AutopilotRoute route_;
    Sight sight_;  // kept between looks
    double nextDecision_ = 0.0;

    // steering between ticks
    platform::Handle<platform::Transform> figure_;
    platform::Handle<platform::Camera> camera_;
    static constexpr int MaxSideSteps = 4;  // strides aside in a row to land on one spot
    std::optional<platform::Vec3> waypoint_;
    bool final_ = false;  // the waypoint is where the goal means to be, not a corner on the way
    float arrival_ = 0.5f;
    platform::Vec3 lastPosition_{0.0f};
    platform::Vec3 lastFrame_{0.0f};  // where the figure stood a frame ago
    bool pushed_ = false;             // the stick was pushed for the last frame
    float stride_ = 0.0f;             // units the figure last walked in a frame
    int sideSteps_ = 0;

    std::optional<platform::Vec2> pointerToRelease_;
    int taps_ = 0;
    std::vector<double> wins_;
};

// The joystick vector that walks the figure along a flat world direction as seen by `camera`
// (screen right and up laid on the ground); world x and z when there is no camera.
[[nodiscard]] platform::Vec2 JoystickFor(const platform::Vec3& direction,
                                         const platform::Camera* camera);

}  // namespace app
