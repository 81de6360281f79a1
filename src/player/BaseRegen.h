#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

namespace platform {
class ParticleEffect;
}

namespace Scripts::Characters {

class Health;

// Heals the figure step by step while it is in the base, as the zone state last announced.
class BaseRegen : public platform::Component {
public:
    // set in the scene
    float TickInSeconds = 1.0f;  // seconds between two steps, > 0
    int HealthPerTick = 1;
    platform::Required<Health> PlayerHealth{"PlayerHealth"};
    platform::Required<platform::ParticleEffect> ParticleSystem{"ParticleSystem"};

    [[nodiscard]] bool IsWorking() const { return _isWorking; }
    [[nodiscard]] float Elapsed() const { return _elapsed; }

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    // Reads the zone state as it is: after a restart in the base it may already be safe, and
    // then no change is announced.
    void OnStart() override;
    void OnUpdate() override;

private:
    void OnGameStateChanged();

    bool _isWorking = false;
    float _elapsed = 0.0f;  // seconds gathered towards the next step
    platform::Subscription _stateChanged;
};

}  // namespace Scripts::Characters
