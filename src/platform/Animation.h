#pragma once

namespace platform {

class Engine;

// Placeholder until this system lands.
class Animation {
public:
    explicit Animation(Engine& engine) : engine_(engine) {}
    void Tick(float /*deltaTime*/) {}

private:
    [[maybe_unused]] Engine& engine_;
};

}  // namespace platform
