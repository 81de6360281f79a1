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
// one thing found in the attack zone: what the monster is going for (the figure it strikes at)
// when that is there, else the first found. A figure pressed against a wall is struck, not the
// wall behind it.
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
    // What the zone holds, in the physics query's order; one of them is struck.
    std::array<platform::Collider*, 8> _hits{};
};

}  // namespace Scripts::Monster
