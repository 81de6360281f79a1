/*
 * Gives a collider a capsule shape and moves it through the physics system by explicit
 * displacements. The constructor uses the same checked setters as later callers, and an accepted
 * size change calls ShapeChanged. Move hands the displacement to physics, then keeps the contact
 * flags and the velocity that resulted.
 */
#include "platform/CharacterController.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Time.h"

namespace platform {

CharacterController::CharacterController(float radius, float height, const Vec3& center)
    : Collider(true) {
    SetRadius(radius);
    SetHeight(height);
    SetCenter(center);
}

void CharacterController::SetRadius(float radius) {
    // NaN compares false with 0, so the finite test is needed to reject it; zero is accepted, and
    // a rejected value leaves the old radius.
    if (!std::isfinite(radius) || radius < 0.0f) {
        ReportBadValue("radius", radius);
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    if (!std::isfinite(height) || height < 0.0f) {
        ReportBadValue("height", height);
        return;
    }
    height_ = height;
    ShapeChanged();
}

CollisionShape CharacterController::BuildShape(const Vec3& position, const Quat& rotation,
                                               const Vec3& scale) const {
    return CapsuleShape(position, rotation, scale, center(), radius_, height_, 1);
}

void CharacterController::Move(const Vec3& delta) {
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y) || !std::isfinite(delta.z)) {
        engine().log().Error("CharacterController on '" + gameObject().name() +
                             "': Move needs a finite displacement; not moved");
        velocity_ = VecZero;
        return;
    }
    if (!isActiveAndEnabled()) {
        engine().log().Warning("CharacterController on '" + gameObject().name() +
                               "': Move called while it is switched off; not moved");
        velocity_ = VecZero;
        return;
    }
    if (delta == VecZero) {
        velocity_ = VecZero;
        return;
    }
    std::uint8_t flags = CollidedNone;
    const Vec3 moved = engine().physics().MoveController(*this, delta, flags);
    flags_ = flags;
    const float dt = engine().time().DeltaTime();
    // Velocity comes from the distance really covered: asking for 0.5 but moving 0.2 in 0.1 s
    // gives 2 per second. A zero frame time would divide by zero, so it yields no velocity.
    velocity_ = dt > 0.0f ? moved / dt : VecZero;
}

}  // namespace platform
