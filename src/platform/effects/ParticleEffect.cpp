/*
 * Emits, moves and retires the particles of one effect. SetSettings first brings the settings into
 * range, and the later arithmetic relies on that. Play and Stop only change the emission state;
 * Effects::Tick then calls Simulate, which runs the cycle, moves and ages the particles, and
 * raises Finished once nothing is left. New particles go through EmitOne, which enforces the cap
 * and picks the random source.
 */
#include "platform/effects/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/effects/Effects.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace platform {

namespace {

// A looping cycle of zero length would never use up the step in RunCycle. The floor also bounds
// the work: a 0.1 s step holds about ten cycles at most.
constexpr float MinDuration = 0.01f;   // seconds
// Above zero because SizeOf and ColourOf divide by the lifetime.
constexpr float MinLifetime = 0.001f;  // seconds

// Brings a setting into [low, high], warning when it was outside (or not a number).
class Sanitizer {
public:
    Sanitizer(Log& log, const std::string& owner) : log_(log), owner_(owner) {}

    void Range(float& value, float low, float high, const char* name) {
        if (value >= low && value <= high) {
            return;
        }
        // NaN fails both comparisons above and so arrives here; it has no place in the range, so
        // it becomes the low end.
        const float fixed = std::isnan(value) ? low : std::clamp(value, low, high);
        std::ostringstream text;
        text << "ParticleEffect on '" << owner_ << "': " << name << " must be " << low << ".."
             << high << ", got " << value << "; using " << fixed;
        log_.Warning(text.str());
        value = fixed;
    }
    void AtLeast(int& value, int low, const char* name) {
        if (value >= low) {
            return;
        }
        std::ostringstream text;
        text << "ParticleEffect on '" << owner_ << "': " << name << " must be >= " << low
             << ", got " << value << "; using " << low;
        log_.Warning(text.str());
        value = low;
    }

private:
    Log& log_;
    const std::string& owner_;
};

constexpr float Huge = 1e9f;

}  // namespace

ParticleEffect::ParticleEffect(const ParticleSettings& settings)
    : effects_(&System<Effects>()), ownRandom_(scene().random().SeedValue()) {
    SetSettings(settings);
    effects_->Register(*this);
}

ParticleEffect::~ParticleEffect() {
    effects_->Unregister(*this);
}

void ParticleEffect::SetSettings(const ParticleSettings& settings) {
    ParticleSettings s = settings;
    Sanitizer check(scene().log(), gameObject().name());
    // Duration goes first because burst times are checked against it, and each minimum goes before
    // its maximum: a lifetimeMin of 2 with a lifetimeMax of 1 ends as 2 and 2.
    check.Range(s.duration, MinDuration, Huge, "duration");
    check.Range(s.rateOverTime, 0.0f, Huge, "rateOverTime");
    for (ParticleBurst& burst : s.bursts) {
        check.Range(burst.time, 0.0f, s.duration, "burst time");
        check.AtLeast(burst.count, 0, "burst count");
    }
    check.AtLeast(s.maxParticles, 0, "maxParticles");
    check.Range(s.lifetimeMin, MinLifetime, Huge, "lifetimeMin");
    check.Range(s.lifetimeMax, s.lifetimeMin, Huge, "lifetimeMax");
    check.Range(s.speedMin, 0.0f, Huge, "speedMin");
    check.Range(s.speedMax, s.speedMin, Huge, "speedMax");
    check.Range(s.spreadAngle, 0.0f, 180.0f, "spreadAngle");
    check.Range(s.startSize, 0.0f, Huge, "startSize");
    check.Range(s.sizeStart, 0.0f, Huge, "sizeStart");
    check.Range(s.sizeEnd, 0.0f, Huge, "sizeEnd");
    for (int i = 0; i < 4; ++i) {
        check.Range(s.colourStart[i], 0.0f, 1.0f, "colourStart");
        check.Range(s.colourEnd[i], 0.0f, 1.0f, "colourEnd");
    }
    check.Range(s.gravityModifier, -Huge, Huge, "gravityModifier");
    settings_ = std::move(s);
    // A shorter duration could leave the cycle past its new end, and RunCycle would then compute a
    // negative span.
    cycleTime_ = std::min(cycleTime_, settings_.duration);
}

void ParticleEffect::OnCreate() {
    if (settings_.playOnCreate) {
        Play();
    }
}

void ParticleEffect::Play() {
    playing_ = true;
    cycleEnded_ = false;
    alive_ = true;
    cycleTime_ = 0.0f;
    rateCarry_ = 0.0f;
    ++playCount_;
}

// Finished is not raised here, even when clearing: the next Simulate that finds no particles left
// raises it.
void ParticleEffect::Stop(bool clear) {
    playing_ = false;
    cycleEnded_ = true;
    if (clear) {
        Clear();
    }
}

void ParticleEffect::Clear() {
    particles_.clear();
}

void ParticleEffect::Emit(int count) {
    if (count < 0) {
        scene().log().Warning("ParticleEffect on '" + gameObject().name() +
                              "': Emit count must be >= 0, got " + std::to_string(count));
        return;
    }
    for (int i = 0; i < count; ++i) {
        EmitOne();
    }
}

void ParticleEffect::EmitOne() {
    // The cap is tested before any draw, so a dropped particle takes nothing from the random
    // source.
    if (static_cast<int>(particles_.size()) >= settings_.maxParticles) {
        return;
    }
    Random& random = settings_.ownRandom ? ownRandom_ : scene().random();
    // Draw only what varies, so fixed settings leave the run's random sequence alone.
    const auto draw = [&random](float low, float high) {
        return low < high ? random.Range(low, high) : low;
    };
    Particle p;
    p.lifetime = draw(settings_.lifetimeMin, settings_.lifetimeMax);
    const float speed = draw(settings_.speedMin, settings_.speedMax);
    // Uniform over the spherical cap around +z with the spread as its half-angle.
    Vec3 direction = VecForward;
    if (settings_.spreadAngle > 0.0f) {
        const float cosSpread = std::cos(settings_.spreadAngle * Deg2Rad);
        // Equal steps in the cosine cover equal areas of a sphere, so the cosine is drawn evenly,
        // not the angle. With a 90 degree spread, a Value() of 0.5 gives a cosine of 0.5, which is
        // 60 degrees off the axis.
        const float cosTheta = 1.0f - random.Value() * (1.0f - cosSpread);
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = random.Value() * 2.0f * Pi;
        direction = {sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
    }
    if (settings_.space == SimulationSpace::World) {
        p.position = transform().position();
        p.velocity = transform().rotation() * direction * speed;
    } else {
        // The position stays zero, the effect's own origin; WorldPosition applies the transform
        // later.
        p.velocity = direction * speed;
    }
    particles_.push_back(p);
    ++emittedTotal_;
    alive_ = true;
}

void ParticleEffect::RunCycle(float deltaTime) {
    const float duration = settings_.duration;
    float remaining = deltaTime;
    // Cuts the step at cycle ends. With a duration of 1, a step of 0.5 from 0.75 runs 0.75 to 1
    // and then, if looping, 0 to 0.25.
    while (remaining > 0.0f && !cycleEnded_) {
        const float from = cycleTime_;
        const float span = std::min(remaining, duration - from);
        const float to = from + span;
        // The tolerance closes a cycle that rounding left a hair short of its end.
        const bool closes = duration - to <= 1e-6f;
        for (const ParticleBurst& burst : settings_.bursts) {
            // The span is [from, to), and the cycle's last one includes its end.
            if (burst.time >= from && (burst.time < to || (closes && burst.time <= duration))) {
                Emit(burst.count);
            }
        }
        // The fraction carries over: at 10 per second, a span of 0.25 owes 2.5, emits 2 and keeps
        // 0.5, so the next such span emits 3.
        rateCarry_ += settings_.rateOverTime * span;
        const float whole = std::floor(rateCarry_);
        rateCarry_ -= whole;
        Emit(static_cast<int>(whole));
        cycleTime_ = to;
        remaining -= span;
        if (closes) {
            if (settings_.looping) {
                cycleTime_ = 0.0f;
            } else {
                cycleTime_ = duration;
                cycleEnded_ = true;
            }
        }
    }
}

void ParticleEffect::Simulate(float deltaTime, const Vec3& gravity) {
    if (deltaTime > 0.0f) {
        if (IsEmitting()) {
            RunCycle(deltaTime);
        }
        Vec3 pull = gravity * settings_.gravityModifier;
        if (settings_.space == SimulationSpace::Local) {
            // Gravity is given in world axes, while local velocities are in the effect's frame.
            pull = glm::inverse(transform().rotation()) * pull;
        }
        // Velocity changes before position. Particles emitted in this step already move and age by
        // the whole of it.
        for (Particle& p : particles_) {
            p.age += deltaTime;
            p.velocity += pull * deltaTime;
            p.position += p.velocity * deltaTime;
        }
        std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    }
    // These checks also run on a zero step, so a clearing Stop can finish while time stands still.
    if (playing_ && cycleEnded_ && particles_.empty()) {
        playing_ = false;
    }
    if (alive_ && !IsAlive()) {
        // Cleared before the event, so that a listener calling Play arms the next Finished.
        alive_ = false;
        Finished.Raise();
        if (settings_.destroyOnFinish) {
            scene().Destroy(gameObject());
        }
    }
}

float ParticleEffect::SizeOf(const Particle& particle) const {
    const float t = Clamp01(particle.age / particle.lifetime);
    // Halfway through life, a startSize of 2 with multipliers from 1 to 0 gives 2 * 0.5 = 1.
    return settings_.startSize * LerpUnclamped(settings_.sizeStart, settings_.sizeEnd, t);
}

Vec4 ParticleEffect::ColourOf(const Particle& particle) const {
    const float t = Clamp01(particle.age / particle.lifetime);
    return glm::mix(settings_.colourStart, settings_.colourEnd, t);
}

Vec3 ParticleEffect::WorldPosition(const Particle& particle) const {
    if (settings_.space == SimulationSpace::World) {
        return particle.position;
    }
    return transform().position() + transform().rotation() * particle.position;
}

}  // namespace platform
