#include "platform/effects/Effects.h"

#include <algorithm>

#include "platform/effects/ParticleEffect.h"

namespace platform {

Effects::Effects(Scene& scene) : scene_(scene) {}

Effects::~Effects() = default;

void Effects::Tick(float scaledDeltaTime) {
    ticking_ = true;
    // Effects made by a Finished listener join in the next frame.
    const std::size_t count = effects_.size();
    for (std::size_t i = 0; i < count; ++i) {
        ParticleEffect* effect = effects_[i];
        if (effect != nullptr && effect->isActiveAndEnabled()) {
            effect->Simulate(scaledDeltaTime, gravity_);
        }
    }
    ticking_ = false;
    if (anyRemoved_) {
        anyRemoved_ = false;
        std::erase(effects_, nullptr);
    }
}

int Effects::ParticleCount() const {
    int n = 0;
    for (const ParticleEffect* effect : effects_) {
        n += effect != nullptr ? effect->ParticleCount() : 0;
    }
    return n;
}

void Effects::Register(ParticleEffect& effect) {
    effects_.push_back(&effect);
}

void Effects::Unregister(ParticleEffect& effect) {
    const auto it = std::find(effects_.begin(), effects_.end(), &effect);
    if (it == effects_.end()) {
        return;
    }
    if (ticking_) {
        *it = nullptr;
        anyRemoved_ = true;
    } else {
        effects_.erase(it);
    }
}

}  // namespace platform
