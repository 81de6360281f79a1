/*
 * Builds the scene and the systems around it, steps them once a frame and takes them down again.
 * The systems are constructed on the scene and then added to it, so the scene comes first and goes
 * last. Frame feeds the systems that take a time step from the clock, while physics runs in fixed
 * steps from an accumulator.
 */
#include "platform/engine/Engine.h"

#include <stdexcept>

#include "platform/animation/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/core/LiveSet.h"
#include "platform/effects/Effects.h"
#include "platform/graphics/Graphics.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Ui.h"

namespace platform {

Engine::Engine(EngineSettings settings)
    : settings_(settings),
      random_(settings.seed),
      routines_(time_, log_),
      scene_(std::make_unique<Scene>(
          SceneContext{settings_, time_, log_, random_, routines_, input_})),
      tweens_(std::make_unique<Tweens>(*scene_)),
      physics_(std::make_unique<Physics>(*scene_)),
      navigation_(std::make_unique<Navigation>(*scene_)),
      animation_(std::make_unique<Animation>(*scene_)),
      audio_(std::make_unique<Audio>(*scene_)),
      effects_(std::make_unique<Effects>(*scene_)),
      ui_(std::make_unique<Ui>(*scene_)),
      graphics_(std::make_unique<Graphics>(*scene_)) {
    log_.SetClock(&time_);
    input_.SetHasKeyboard(settings_.hasKeyboard);
    scene_->AddSystem(*tweens_);
    scene_->AddSystem(*physics_);
    scene_->AddSystem(*navigation_);
    scene_->AddSystem(*animation_);
    scene_->AddSystem(*audio_);
    scene_->AddSystem(*effects_);
    scene_->AddSystem(*ui_);
    scene_->AddSystem(*graphics_);
    // Joined last, so Current() cannot return this engine before its systems are in place.
    LiveSet<Engine>::Join(*this);
}

Engine::~Engine() {
    // Objects first: their destruction steps may still stop routines and kill tweens.
    scene_->DestroyAll();
    routines_.StopAll();
    tweens_->KillAll();
    // Reset by hand, in reverse order of construction, so the teardown is complete before the
    // engine leaves the live set. Components use their systems while being destroyed, which is why
    // DestroyAll has to come earlier.
    graphics_.reset();
    ui_.reset();
    effects_.reset();
    audio_.reset();
    animation_.reset();
    navigation_.reset();
    physics_.reset();
    tweens_.reset();
    scene_.reset();
    LiveSet<Engine>::Leave(*this);
}

Engine* Engine::Current() {
    return LiveSet<Engine>::Newest();
}

Engine& Engine::Running() {
    Engine* engine = Current();
    if (engine == nullptr) {
        throw std::logic_error("no engine is running");
    }
    return *engine;
}

void Engine::Frame(float deltaTime) {
    time_.BeginFrame(deltaTime);
    scene_->BeginFrame();

    ui_->ProcessInput();
    scene_->RunStarts();
    physicsAccumulator_ += time_.DeltaTime();
    int steps = 0;
    while (physicsAccumulator_ >= Time::FixedDeltaTime) {
        physicsAccumulator_ -= Time::FixedDeltaTime;
        // Steps over the limit are still taken off the accumulator but not simulated, so a slow
        // frame leaves no backlog. With a limit of 3 and five steps due, three run and two are
        // dropped; the remainder below one step waits for the next frame.
        if (steps++ < settings_.maxPhysicsStepsPerFrame) {
            physics_->Step(Time::FixedDeltaTime);
        }
    }
    // Starts left pending by the physics steps run before the updates.
    scene_->RunStarts();
    scene_->RunUpdates();
    navigation_->Tick(time_.DeltaTime());
    routines_.Tick();
    tweens_->Tick(time_.DeltaTime());
    animation_->Tick(time_.DeltaTime());
    effects_->Tick(time_.DeltaTime());
    scene_->RunLateUpdates();
    audio_->Tick();
    scene_->EndFrame();
    // Last, so that input edges stay readable through the whole frame.
    input_.EndFrame();
}

}  // namespace platform
