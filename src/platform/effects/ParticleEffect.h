#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/scene/Component.h"

namespace platform {

class Effects;

enum class SimulationSpace {
    World,  // particles stay where they were emitted when the effect moves
    Local,  // particles move with the effect
};

// `count` particles at `time` seconds into every cycle of the effect.
struct ParticleBurst {
    float time = 0.0f;  // seconds, 0..duration (the end included)
    int count = 1;      // >= 0
};

struct ParticleSettings {
    float duration = 1.0f;  // seconds of one emission cycle, > 0
    bool looping = false;   // start a new cycle at the end of each one
    bool playOnCreate = false;
    float rateOverTime = 0.0f;  // particles per second while playing, >= 0
    std::vector<ParticleBurst> bursts{};
    int maxParticles = 1000;   // alive at once, >= 0; emission beyond it is dropped
    float lifetimeMin = 1.0f;  // seconds, > 0
    float lifetimeMax = 1.0f;  // seconds, >= lifetimeMin
    float speedMin = 5.0f;     // world units per second, >= 0
    float speedMax = 5.0f;     // world units per second, >= speedMin
    // Half-angle of the cone around the effect's forward that particles leave in: 0 is a line,
    // 180 every direction.
    float spreadAngle = 25.0f;                 // degrees, 0..180
    float startSize = 1.0f;                    // world units, >= 0
    float sizeStart = 1.0f;                    // multiplier of startSize at birth, >= 0
    float sizeEnd = 1.0f;                      // multiplier of startSize at death, >= 0
    Vec4 colourStart{1.0f, 1.0f, 1.0f, 1.0f};  // RGBA at birth, each 0..1
    Vec4 colourEnd{1.0f, 1.0f, 1.0f, 1.0f};    // RGBA at death, each 0..1
    float gravityModifier = 0.0f;              // times the effects' gravity
    SimulationSpace space = SimulationSpace::World;
    // When the effect has stopped and its last particle is gone, destroy its object.
    bool destroyOnFinish = false;
    // Draws the particles' variation from the effect's own random source (seeded from the
    // run's seed) instead of the run's, so that an effect made only for the look leaves the
    // run's random sequence, and so the simulation, as it was.
    bool ownRandom = false;
};

// One live particle. World-space effects keep world positions; local ones keep positions in the
// effect's frame (its position and rotation, not its scale).
struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};    // world units per second
    float age = 0.0f;       // seconds
    float lifetime = 1.0f;  // seconds
};

// A particle emitter. Playing runs emission cycles (a rate over time plus bursts); Emit adds
// particles at once whether or not it plays. Particles move, fall, grow and fade on scaled time
// in Effects::Tick; the renderer reads Particles() with SizeOf and ColourOf.
class ParticleEffect : public Component {
public:
    explicit ParticleEffect(const ParticleSettings& settings = {});
    ~ParticleEffect() override;

    // Settings out of range are brought into range, each with a warning naming it.
    [[nodiscard]] const ParticleSettings& Settings() const { return settings_; }
    void SetSettings(const ParticleSettings& settings);

    // Starts a cycle from its beginning (again, when it plays already); live particles stay.
    void Play();
    // Ends emission; the particles live out their lifetimes unless `clear` removes them now.
    void Stop(bool clear = false);
    // Emits `count` (>= 0) particles now, up to maxParticles alive.
    void Emit(int count);
    void Clear();

    // From Play until Stop, or until a cycle that does not loop has ended and its last particle
    // is gone.
    [[nodiscard]] bool IsPlaying() const { return playing_; }
    // Playing and still inside a cycle.
    [[nodiscard]] bool IsEmitting() const { return playing_ && !cycleEnded_; }
    // Playing, or particles still alive.
    [[nodiscard]] bool IsAlive() const { return playing_ || !particles_.empty(); }
    [[nodiscard]] int ParticleCount() const { return static_cast<int>(particles_.size()); }
    // seconds into the present cycle
    [[nodiscard]] float CycleTime() const { return cycleTime_; }

    // counters since creation
    [[nodiscard]] int PlayCount() const { return playCount_; }
    [[nodiscard]] std::int64_t EmittedTotal() const { return emittedTotal_; }

    // for the renderer
    [[nodiscard]] const std::vector<Particle>& Particles() const { return particles_; }
    [[nodiscard]] float SizeOf(const Particle& particle) const;   // world units
    [[nodiscard]] Vec4 ColourOf(const Particle& particle) const;  // RGBA
    [[nodiscard]] Vec3 WorldPosition(const Particle& particle) const;

    // Raised once each time the effect has stopped and its last particle is gone.
    Event<ParticleEffect> Finished;

protected:
    void OnCreate() override;

private:
    friend class Effects;
    // One step of scaled time: emission, then motion and ageing, then the finish check.
    void Simulate(float deltaTime, const Vec3& gravity);
    void EmitOne();
    void RunCycle(float deltaTime);

    Effects* effects_;
    ParticleSettings settings_;
    Random ownRandom_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool cycleEnded_ = false;
    bool alive_ = false;
    float cycleTime_ = 0.0f;
    float rateCarry_ = 0.0f;  // fraction of a particle owed by the rate
    int playCount_ = 0;
    std::int64_t emittedTotal_ = 0;
};

}  // namespace platform
