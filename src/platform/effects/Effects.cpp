/*
 * Steps the active particle effects and keeps ordered lists of the switched-on lights and lines.
 * Particle effects stay registered for their whole life, while lights and lines come and go with
 * activation. The lists hold plain pointers and own nothing, so a component must leave before it
 * dies.
 */
#include "platform/effects/Effects.h"

#include <algorithm>

#include "platform/effects/LineRenderer.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/effects/SpotLight.h"

namespace platform {

namespace {
// Keeps `list` in the order its components were made in, whenever each is switched on; an item
// already there stays where it is.
template <class T>
void InsertInOrder(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) != list.end()) {
        return;
    }
    // The strict comparison puts an item after others of equal order: among orders 1, 3, 5, a 4
    // lands before the 5 and a 7 goes to the end.
    const auto at = std::find_if(list.begin(), list.end(),
                                 [&](const T* other) { return other->order() > item.order(); });
    list.insert(at, &item);
}
}  // namespace

Effects::Effects(Scene& scene) : scene_(scene) {}

Effects::~Effects() = default;

void Effects::Tick(float scaledDeltaTime) {
    ticking_ = true;
    // Effects made by a Finished listener join in the next frame.
    const std::size_t count = effects_.size();
    // Indexed rather than iterated, because an effect made by a listener is appended to the vector
    // and may move its storage.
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
    // Erasing during a tick would shift later effects down one slot, and the loop, with its fixed
    // count, would read past the end. The slot is nulled instead and Tick compacts the list
    // afterwards.
    if (ticking_) {
        *it = nullptr;
        anyRemoved_ = true;
    } else {
        effects_.erase(it);
    }
}

void Effects::SwitchOn(SpotLight& light) {
    InsertInOrder(spotLights_, light);
}

void Effects::SwitchOff(SpotLight& light) {
    std::erase(spotLights_, &light);
}

void Effects::SwitchOn(LineRenderer& line) {
    InsertInOrder(lines_, line);
}

void Effects::SwitchOff(LineRenderer& line) {
    std::erase(lines_, &line);
}

}  // namespace platform
