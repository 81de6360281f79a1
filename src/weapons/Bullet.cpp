#include "weapons/Bullet.h"

#include "characters/Health.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace Scripts::Weapons {

void Bullet::OnTriggerEnter(platform::Collider& other) {
    // Only the first contact counts: later ones in the same step find the bullet going.
    if (gameObject().IsDestroying()) {
        return;
    }
    if (DeadVfx) {
        const platform::Vec3 back = -transform().forward();
        scene().Clone(DeadVfx, transform().position(), platform::LookRotation(back),
                      &other.transform());
    }
    // Freed only at the end of the frame, so the target's handler still reads a live bullet.
    scene().Destroy(gameObject());
}

void BulletHandler::OnTriggerEnter(platform::Collider& other) {
    auto* bullet = other.GetComponent<Bullet>();
    auto* health = GetComponent<Scripts::Characters::Health>();
    if (bullet != nullptr && health != nullptr) {
        health->TakeDamage(bullet->Force);
    }
}

}  // namespace Scripts::Weapons
