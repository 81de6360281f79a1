/*
 * Two separate paths lead to Health::TakeDamage. Execute queries the physics once per call, while
 * OnTriggerStay is driven by the physics steps and gathers time until a tick is due. They share no
 * running state: the blow uses _hits, the ticks use _elapsed and _lastStep.
 */
#include "boss/DamageInRadius.h"

#include "characters/Health.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "player/Player.h"

namespace Scripts::Boss {

namespace {

// The figure's health when `object` is the living figure; else null.
Scripts::Characters::Health* LivingFigure(platform::GameObject& object) {
    const auto* player = object.GetComponent<Scripts::Characters::Player>();
    if (player == nullptr || player->IsDead) {
        return nullptr;
    }
    return object.GetComponent<Scripts::Characters::Health>();
}

}  // namespace

void DamageInRadius::Execute() {
    const platform::SphereCollider& zone = *AttackZone;
    const int found = System<platform::Physics>().OverlapSphere(
        zone.transform().position(), zone.radius(), _hits.data(), static_cast<int>(_hits.size()),
        LayerMask, platform::TriggerQuery::Ignore);
    if (found == 0) {
        return;
    }
    platform::GameObject& struck = _hits[0]->gameObject();
    // The buffer outlives the call, so it is cleared to keep no pointer to a collider that may be
    // gone later.
    _hits.fill(nullptr);
    auto* health = struck.GetComponent<Scripts::Characters::Health>();
    if (health == nullptr) {
        return;
    }
    const auto* player = struck.GetComponent<Scripts::Characters::Player>();
    if (player != nullptr && player->IsDead) {
        return;
    }
    health->TakeDamage(Damage);
}

void DamageInRadius::OnTriggerStay(platform::Collider& other) {
    Scripts::Characters::Health* health = LivingFigure(other.gameObject());
    if (health == nullptr) {
        return;
    }
    const std::uint64_t step = System<platform::Physics>().StepCount();
    if (step == _lastStep) {
        return;
    }
    _lastStep = step;
    // The remainder carries over, so that the ticks keep their rate whatever the step length.
    _elapsed += platform::Time::FixedDeltaTime;
    // With steps of 0.02 s and TickForDamage 0.25, the 13th step brings 0.26: one tick, and 0.01
    // is kept. The figure is checked again before each tick, since the one before may have killed
    // it.
    while (_elapsed >= TickForDamage && LivingFigure(other.gameObject()) != nullptr) {
        _elapsed -= TickForDamage;
        health->TakeDamage(TickDamage);
    }
}

}  // namespace Scripts::Boss
