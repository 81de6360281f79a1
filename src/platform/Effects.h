#pragma once

namespace platform {

class Engine;

// Placeholder until this system lands.
class Effects {
public:
    explicit Effects(Engine& engine) : engine_(engine) {}
    void Tick(float /*deltaTime*/) {}

private:
    [[maybe_unused]] Engine& engine_;
};

}  // namespace platform
