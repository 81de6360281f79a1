#pragma once

namespace platform {

class Engine;

// Placeholder until this system lands.
class Physics {
public:
    explicit Physics(Engine& engine) : engine_(engine) {}
    void Step(float /*fixedDeltaTime*/) {}

private:
    [[maybe_unused]] Engine& engine_;
};

}  // namespace platform
