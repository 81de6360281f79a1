/*
 * Splits a strike in two: Execute only starts the animation and hands over a callback, and
 * OnAttack looks for something to hit when that callback runs. A figure that has left the zone by
 * then is therefore missed.
 */
#include "monsters/MeleeAttack.h"

#include "characters/Health.h"
#include "monsters/AgentMoveToTarget.h"
#include "monsters/MonsterAnimator.h"
#include "monsters/Wall.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Scripts::Monster {

void MeleeAttack::Execute() {
    Animator->Attack([this] { OnAttack(); });
}

void MeleeAttack::OnAttack() {
    const platform::SphereCollider* zone = AttackZone.get();
    // Solid colliders only: the figure's pick-up zone and other volumes are not something to hit.
    const int found = System<platform::Physics>().OverlapSphere(
        zone->transform().position(), zone->radius(), _hits.data(), static_cast<int>(_hits.size()),
        LayerMask, platform::TriggerQuery::Ignore);
    // An empty zone ends the strike here, without the sound.
    if (found == 0) {
        return;
    }
    const AgentMoveToTarget* mover = GetComponent<AgentMoveToTarget>();
    const platform::Transform* target = mover != nullptr ? mover->Target.get() : nullptr;
    // The first hit stands unless the target's own transform is found: with a wall at 0 and the
    // targeted figure at 1, chosen becomes 1.
    int chosen = 0;
    for (int i = 0; i < found && target != nullptr; ++i) {
        if (&_hits[i]->transform() == target) {
            chosen = i;
            break;
        }
    }
    platform::GameObject& struck = _hits[chosen]->gameObject();
    // Cleared once the object is taken, so no collider pointers linger between strikes.
    _hits.fill(nullptr);
    // Health goes before Wall on an object with both; with neither, nothing is damaged but the
    // sound still plays.
    if (auto* health = struck.GetComponent<Scripts::Characters::Health>()) {
        health->TakeDamage(Damage);
    } else if (auto* wall = struck.GetComponent<Wall>()) {
        wall->TakeDamage();
    }
    if (_attackSound) {
        System<platform::Audio>().PlayClipAtPoint(_attackSound, transform().position(), 1.0f);
    }
}

}  // namespace Scripts::Monster
