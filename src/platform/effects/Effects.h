#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace platform {

class LineRenderer;
class ParticleEffect;
class Scene;
class SpotLight;

// Runs the particle effects of the scene once a frame, after the animators, on scaled time: a
// time scale of 0 holds every particle where it is. Effects step in creation order, so their
// draws from the run's random source come in the same order every run. It also keeps the spot
// lights and lines that are switched on, so the renderer never searches the scene for them.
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

    // The spot lights and lines switched on (enabled, on an object active in the hierarchy), in
    // creation order, for the renderer.
    [[nodiscard]] const std::vector<SpotLight*>& SpotLights() const { return spotLights_; }
    [[nodiscard]] const std::vector<LineRenderer*>& Lines() const { return lines_; }

private:
    friend class ParticleEffect;
    friend class SpotLight;
    friend class LineRenderer;
    void Register(ParticleEffect& effect);
    void Unregister(ParticleEffect& effect);
    void SwitchOn(SpotLight& light);
    void SwitchOff(SpotLight& light);
    void SwitchOn(LineRenderer& line);
    void SwitchOff(LineRenderer& line);

    [[maybe_unused]] Scene& scene_;
    std::vector<ParticleEffect*> effects_;
    std::vector<SpotLight*> spotLights_;
    std::vector<LineRenderer*> lines_;
    Vec3 gravity_{0.0f, DefaultGravity, 0.0f};
    bool ticking_ = false;
    bool anyRemoved_ = false;
};

}  // namespace platform
