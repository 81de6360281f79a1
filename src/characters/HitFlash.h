#pragma once

#include "characters/Health.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

namespace Scripts::Characters {

// Flashes a fighter's model towards white for a moment whenever it takes damage: every mesh
// part of its object and of the objects under it, fading out over Duration. Only the look
// changes.
class HitFlash : public platform::Component {
public:
    // set in the scene
    platform::Required<Scripts::Characters::Health> Health{"Health"};
    float Duration = 0.14f;  // seconds of scaled time, > 0
    float Strength = 0.75f;  // how far towards white at the hit, 0..1

    // The flash's share left, 0..1.
    [[nodiscard]] float Left() const { return _left; }

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnUpdate() override;

private:
    void Apply(float flash);

    platform::Subscription _damageTaken;
    float _left = 0.0f;
};

}  // namespace Scripts::Characters
