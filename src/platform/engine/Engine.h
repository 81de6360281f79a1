#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Scene.h"

namespace platform {

class Animation;
class Audio;
class Effects;
class Graphics;
class Navigation;
class Physics;
class Tweens;
class Ui;

// The engine: owns the scene and every system, and steps them in the frame order below. One
// engine runs at a time; Current() is the one most recently made that is still alive.
//
// Frame order: time → UI pointer input (clicks, joystick) → pending starts → fixed physics steps
// (bodies, then trigger reports) → pending starts → every-frame steps → navigation agents →
// routines → tweens → animators (and their events) → particle effects → every-frame-after-updates
// steps → audio listener → end-of-frame destruction and scene loads → input edges cleared.
// Drawing is the frontend's, after Frame() returns.
class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    [[nodiscard]] static Engine* Current();
    // The current engine; raises std::logic_error when none runs.
    [[nodiscard]] static Engine& Running();

    [[nodiscard]] const EngineSettings& settings() const { return settings_; }
    [[nodiscard]] Time& time() { return time_; }
    [[nodiscard]] const Time& time() const { return time_; }
    [[nodiscard]] Log& log() { return log_; }
    [[nodiscard]] Random& random() { return random_; }
    [[nodiscard]] Input& input() { return input_; }
    [[nodiscard]] Routines& routines() { return routines_; }
    [[nodiscard]] Tweens& tweens() { return *tweens_; }
    [[nodiscard]] Scene& scene() { return *scene_; }
    [[nodiscard]] Physics& physics() { return *physics_; }
    [[nodiscard]] Navigation& navigation() { return *navigation_; }
    [[nodiscard]] Animation& animation() { return *animation_; }
    [[nodiscard]] Audio& audio() { return *audio_; }
    [[nodiscard]] Effects& effects() { return *effects_; }
    [[nodiscard]] Ui& ui() { return *ui_; }
    [[nodiscard]] Graphics& graphics() { return *graphics_; }

    // Steps the whole game by one frame of `deltaTime` unscaled seconds.
    void Frame(float deltaTime);
    [[nodiscard]] bool InFrame() const { return scene_->InFrame(); }

private:
    EngineSettings settings_;
    Time time_;
    Log log_;
    Random random_;
    Input input_;
    Routines routines_;
    // Before the systems, so that it outlives them: they hold it, and reach one another through it.
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Navigation> navigation_;
    std::unique_ptr<Animation> animation_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Effects> effects_;
    std::unique_ptr<Ui> ui_;
    std::unique_ptr<Graphics> graphics_;
    float physicsAccumulator_ = 0.0f;
};

}  // namespace platform
