#pragma once

namespace platform {

class Time;

// Placeholder until the tween library lands.
class Tweens {
public:
    void Tick(float /*deltaTime*/) {}
    void KillAll() {}
};

}  // namespace platform
