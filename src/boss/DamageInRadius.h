#pragma once

#include <array>
#include <cstdint>

#include "platform/core/Object.h"
#include "platform/physics/Layers.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

namespace platform {
class Collider;
class SphereCollider;
}  // namespace platform

namespace Scripts::Boss {

// The boss's two ways of hurting the figure: the landing blow within AttackZone, and small ticks
// while the figure stays in the trigger volume on this component's object (the damage area).
class DamageInRadius : public platform::Component {
public:
    // set in the scene
    int Damage = 1;  // the landing blow
    platform::Required<platform::SphereCollider> AttackZone{"AttackZone"};
    // what the landing blow can hit: the figure's layer alone
    platform::LayerMask LayerMask = 0;
    int TickDamage = 2;           // per tick to the figure in the damage area
    float TickForDamage = 0.25f;  // seconds between ticks, > 0

    // The landing blow: the first collider on LayerMask within the attack zone takes Damage, if
    // it has a Health and is not a dead figure.
    void Execute();

protected:
    void OnTriggerStay(platform::Collider& other) override;

private:
    std::array<platform::Collider*, 1> _hits{};
    float _elapsed = 0.0f;
    // The physics step that last advanced the ticks: time advances once per step, however many
    // of the figure's colliders stay inside.
    std::uint64_t _lastStep = 0;
};

}  // namespace Scripts::Boss
