/*
 * Takes changes to a physics body and holds what the next physics step needs. Velocity, impulses
 * and set poses take effect at once, while forces, accelerations and moves wait in pending fields
 * for Physics, a friend class. Vectors and scalar settings out of range are logged and dropped, so
 * the old value stands. Accepted changes of motion or pose also end the body's sleep through
 * WakeUp.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace platform {

// The Component base is built first, so the scene is already known here and the system can be
// looked up.
Rigidbody::Rigidbody() : physics_(&System<Physics>()) {
    physics_->Register(*this);
}

Rigidbody::~Rigidbody() {
    physics_->Unregister(*this);
}

bool Rigidbody::CheckFinite(const Vec3& v, const char* what) const {
    if (Finite(v)) {
        return true;
    }
    scene().log().Error("Rigidbody on '" + gameObject().name() + "': " + what +
                        " must be finite; ignored");
    return false;
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
    if (CheckFinite(velocity, "velocity")) {
        velocity_ = velocity;
        WakeUp();
    }
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    // The vector is tested first, so a bad one is logged even for a kinematic body. Returning
    // before WakeUp leaves a sleeping body asleep.
    if (!CheckFinite(force, "force") || kinematic_) {
        return;
    }
    WakeUp();
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            // With mass 2, an impulse of 6 adds 3 to the velocity. SetMass keeps mass_ above zero
            // for this division.
            velocity_ += force / mass_;
            break;
        case ForceMode::VelocityChange:
            velocity_ += force;
            break;
    }
}

Vec3 Rigidbody::position() const {
    return hasMovePosition_ ? movePosition_ : transform().position();
}

Quat Rigidbody::rotation() const {
    return hasMoveRotation_ ? moveRotation_ : transform().rotation();
}

void Rigidbody::SetPosition(const Vec3& position) {
    if (CheckFinite(position, "position")) {
        // Drops a pending move, which position() would otherwise go on reporting in place of the
        // new pose.
        hasMovePosition_ = false;
        transform().SetPosition(position);
        WakeUp();
    }
}

void Rigidbody::SetRotation(const Quat& rotation) {
    hasMoveRotation_ = false;
    transform().SetRotation(rotation);
    WakeUp();
}

void Rigidbody::MovePosition(const Vec3& position) {
    if (CheckFinite(position, "position")) {
        movePosition_ = position;
        hasMovePosition_ = true;
        WakeUp();
    }
}

void Rigidbody::MoveRotation(const Quat& rotation) {
    moveRotation_ = glm::normalize(rotation);
    hasMoveRotation_ = true;
    WakeUp();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    // Setting the same value again must not wake the body, or a caller repeating it every frame
    // would keep it from sleeping.
    if (useGravity != useGravity_) {
        useGravity_ = useGravity;
        WakeUp();
    }
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic != kinematic_) {
        kinematic_ = kinematic;
        WakeUp();
    }
}

void Rigidbody::WakeUp() {
    Rouse();
    // Restarts the full SleepDelay; Rouse alone keeps the still time already gathered.
    stillTime_ = 0.0f;
}

void Rigidbody::Rouse() {
    sleeping_ = false;
    fallingAsleep_ = false;
    rest_.clear();
}

void Rigidbody::SetMass(float mass) {
    // NaN compares false with everything, so the range test alone would let it through.
    if (!std::isfinite(mass) || mass <= 0.0f) {
        scene().log().Error("Rigidbody on '" + gameObject().name() + "': mass must be > 0, got " +
                            std::to_string(mass));
        return;
    }
    mass_ = mass;
}

void Rigidbody::SetDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0.0f) {
        scene().log().Error("Rigidbody on '" + gameObject().name() + "': drag must be >= 0, got " +
                            std::to_string(drag));
        return;
    }
    drag_ = drag;
}

void Rigidbody::SetFriction(float friction) {
    if (!std::isfinite(friction) || friction < 0.0f) {
        scene().log().Error("Rigidbody on '" + gameObject().name() +
                            "': friction must be >= 0, got " + std::to_string(friction));
        return;
    }
    friction_ = friction;
}

}  // namespace platform
