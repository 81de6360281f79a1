#pragma once

#include <array>

#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/physics/Layers.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

namespace platform {
class Collider;
class SphereCollider;
}  // namespace platform

namespace Scripts::Monster {

class MonsterAnimator;

// A monster's strike: the attack animation starts it, and at the animation's hit moment it damages
// the one thing found in the attack zone.
class MeleeAttack : public platform::Component {
public:
    // set in the template
    int Damage = 10;  // hit points per strike
    platform::LayerMask LayerMask = platform::NoLayers;
    // Its object's position is the centre of the strike, its radius the radius; the collider
    // itself stays switched off.
    platform::Required<platform::SphereCollider> AttackZone{"AttackZone"};
    platform::Required<MonsterAnimator> Animator{"Animator"};
    platform::AudioClipPtr _attackSound;

    void Execute();
    // The strike proper, at the hit moment.
    void OnAttack();

private:
    // One slot: a strike finds at most one collider.
    std::array<platform::Collider*, 1> _hits{};
};

}  // namespace Scripts::Monster
