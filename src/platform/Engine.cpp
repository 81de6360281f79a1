#include "platform/Engine.h"

namespace platform {

namespace {
Engine* current = nullptr;
}

Engine::Engine(EngineSettings settings)
    : settings_(settings),
      previous_(current),
      random_(settings.seed),
      routines_(time_, log_),
      scene_(std::make_unique<Scene>(*this)) {
    log_.SetClock(&time_);
    input_.SetHasKeyboard(settings_.hasKeyboard);
    current = this;
}

Engine::~Engine() {
    // Objects first: their destruction steps may still stop routines and kill tweens.
    scene_->DestroyAll();
    routines_.StopAll();
    tweens_.KillAll();
    scene_.reset();
    if (current == this) {
        current = previous_;
    }
}

Engine* Engine::Current() {
    return current;
}

void Engine::Frame(float deltaTime) {
    inFrame_ = true;
    time_.BeginFrame(deltaTime);

    scene_->RunStarts();
    physicsAccumulator_ += time_.DeltaTime();
    int steps = 0;
    while (physicsAccumulator_ >= Time::FixedDeltaTime) {
        physicsAccumulator_ -= Time::FixedDeltaTime;
        if (steps++ < settings_.maxPhysicsStepsPerFrame) {
            // Physics joins here: bodies, then trigger reports.
        }
    }
    scene_->RunStarts();
    scene_->RunUpdates();
    routines_.Tick();
    tweens_.Tick(time_.DeltaTime());
    // Animators join here, with their events.
    scene_->RunLateUpdates();
    scene_->EndFrame();
    input_.EndFrame();
    inFrame_ = false;
}

}  // namespace platform
