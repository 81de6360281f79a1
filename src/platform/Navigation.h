#pragma once

namespace platform {

class Engine;

// Placeholder until this system lands.
class Navigation {
public:
    explicit Navigation(Engine& engine) : engine_(engine) {}
    void Tick(float /*deltaTime*/) {}

private:
    [[maybe_unused]] Engine& engine_;
};

}  // namespace platform
