#pragma once

namespace platform {

class Engine;

// Placeholder until this system lands.
class Ui {
public:
    explicit Ui(Engine& engine) : engine_(engine) {}
    void ProcessInput() {}

private:
    [[maybe_unused]] Engine& engine_;
};

}  // namespace platform
