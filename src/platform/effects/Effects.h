#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Scene;
class ParticleEffect;

// Runs the particle effects of the scene once a frame, after the animators, on scaled time: a
// time scale of 0 holds every particle where it is. Effects step in creation order, so their
// draws from the run's random source come in the same order every run.
class Effects {
public:
    static constexpr float DefaultGravity = -9.81f;  // world units per second², along y

    explicit Effects(Scene& scene);
    ~Effects();
    Effects(const Effects&) = delete;
    Effects& operator=(const Effects&) = delete;

    void Tick(float scaledDeltaTime);

    // The pull that gravity modifiers scale, world units per second².
    [[nodiscard]] const Vec3& Gravity() const { return gravity_; }
    void SetGravity(const Vec3& gravity) { gravity_ = gravity; }

    // Every particle effect alive, in creation order (active or not), for the renderer.
    [[nodiscard]] const std::vector<ParticleEffect*>& ParticleEffects() const { return effects_; }
    // Particles alive over all effects.
    [[nodiscard]] int ParticleCount() const;

private:
    friend class ParticleEffect;
    void Register(ParticleEffect& effect);
    void Unregister(ParticleEffect& effect);

    [[maybe_unused]] Scene& scene_;
    std::vector<ParticleEffect*> effects_;
    Vec3 gravity_{0.0f, DefaultGravity, 0.0f};
    bool ticking_ = false;
    bool anyRemoved_ = false;
};

}  // namespace platform
