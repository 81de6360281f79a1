#pragma once

namespace platform {

class Engine;

// Placeholder until the tween library lands.
class Tweens {
public:
    explicit Tweens(Engine& engine) : engine_(engine) {}
    void Tick(float /*deltaTime*/) {}
    void KillAll() {}

private:
    [[maybe_unused]] Engine& engine_;
};

}  // namespace platform
