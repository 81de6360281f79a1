#pragma once

namespace platform {

class Engine;

// Placeholder until this system lands.
class Audio {
public:
    explicit Audio(Engine& engine) : engine_(engine) {}
    void Tick() {}

private:
    [[maybe_unused]] Engine& engine_;
};

}  // namespace platform
