/*
 * Ties each collider to the physics world for its whole lifetime and turns its local dimensions
 * into a world shape. Setters check their input, store it and call ShapeChanged, which raises the
 * version and marks the collider dirty; the physics side picks the change up later. WorldShape
 * instead builds from the present transform through the derived class's BuildShape. A rejected
 * value is logged and the previous one stays in force.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace platform {

namespace {
// Zero passes, while NaN and infinity are refused before they can spread into bounds and contact
// depths.
bool IsSize(float v) {
    return std::isfinite(v) && v >= 0.0f;
}
}  // namespace

// Registration happens before the derived part exists, so it must not ask for the shape. It also
// has to precede the derived constructors' setters, which mark this collider dirty.
Collider::Collider(bool controller) : physics_(&System<Physics>()), controller_(controller) {
    physics_->Register(*this);
}

Collider::~Collider() {
    physics_->Unregister(*this);
}

// The shape version stays as it is, since the geometry is the same; setting the present value
// again does nothing.
void Collider::SetTrigger(bool trigger) {
    if (trigger_ != trigger) {
        trigger_ = trigger;
        physics_->MarkDirty(*this);
    }
}

void Collider::SetCenter(const Vec3& center) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        // The log takes a single float, and the sum is non-finite whenever one of the components
        // is.
        ReportBadValue("center", center.x + center.y + center.z);
        return;
    }
    center_ = center;
    ShapeChanged();
}

Vec3 Collider::worldCenter() const {
    return transform().TransformPoint(center_);
}

// Walks from the collider's own object towards the root on each call, so the nearest body wins and
// reparenting needs no cached pointer put right.
Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        if (Rigidbody* body = t->gameObject().GetComponent<Rigidbody>()) {
            return body;
        }
    }
    return nullptr;
}

CollisionShape Collider::WorldShape() const {
    const Transform& t = transform();
    return BuildShape(t.position(), t.rotation(), t.lossyScale());
}

void Collider::ShapeChanged() {
    ++shapeVersion_;
    physics_->MarkDirty(*this);
}

// Sizes use the absolute scale, so mirroring cannot make them negative, while the centre uses the
// signed scale and is mirrored too. With radius 0.5, height 2, axis 1 and scale (1, 2, 3), the
// world radius is 1.5, the height 4 and half 0.5.
CollisionShape Collider::CapsuleShape(const Vec3& position, const Quat& rotation, const Vec3& scale,
                                      const Vec3& center, float radius, float height, int axis) {
    const Vec3 s = glm::abs(scale);
    const int across1 = (axis + 1) % 3;
    const int across2 = (axis + 2) % 3;
    const float worldRadius = radius * std::max(s[across1], s[across2]);
    const float worldHeight = height * s[axis];
    // Half the distance between the cap centres. A capsule shorter than its own diameter would
    // make it negative; at zero both ends meet and form a sphere.
    const float half = std::max(0.0f, worldHeight * 0.5f - worldRadius);
    Vec3 localAxis(0.0f);
    localAxis[axis] = 1.0f;
    const Vec3 c = position + rotation * (scale * center);
    const Vec3 along = rotation * localAxis * half;
    return CollisionShape::Capsule(c - along, c + along, worldRadius);
}

void Collider::ReportBadValue(const char* what, float value) const {
    scene().log().Error(TypeName() + " on '" + gameObject().name() + "': " + what +
                        " must be a finite value >= 0, got " + std::to_string(value));
}

void Collider::OnActivate() {
    physics_->MarkDirty(*this);
}

void Collider::OnDeactivate() {
    physics_->MarkDirty(*this);
}

void Collider::OnDestroy() {
    physics_->ColliderDestroyed(*this);
}

// ---------------------------------------------------------------------------------------------

SphereCollider::SphereCollider(float radius, const Vec3& center) {
    SetRadius(radius);
    SetCenter(center);
}

void SphereCollider::SetRadius(float radius) {
    if (!IsSize(radius)) {
        ReportBadValue("radius", radius);
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

CollisionShape SphereCollider::BuildShape(const Vec3& position, const Quat& rotation,
                                          const Vec3& scale) const {
    const Vec3 s = glm::abs(scale);
    // A sphere cannot stretch, so the largest axis decides: radius 0.5 under scale (1, 2, 3)
    // becomes 1.5.
    const float largest = std::max(s.x, std::max(s.y, s.z));
    return CollisionShape::Sphere(position + rotation * (scale * center()), radius_ * largest);
}

BoxCollider::BoxCollider(const Vec3& size, const Vec3& center) {
    SetSize(size);
    SetCenter(center);
}

void BoxCollider::SetSize(const Vec3& size) {
    // Each component is checked before size_ is assigned, so a bad one never leaves a half-changed
    // box.
    for (int i = 0; i < 3; ++i) {
        if (!IsSize(size[i])) {
            ReportBadValue("size", size[i]);
            return;
        }
    }
    size_ = size;
    ShapeChanged();
}

CollisionShape BoxCollider::BuildShape(const Vec3& position, const Quat& rotation,
                                       const Vec3& scale) const {
    // The box takes half extents: size (2, 1, 1) under scale (1, -3, 1) gives (1, 1.5, 0.5).
    return CollisionShape::Box(position + rotation * (scale * center()), rotation,
                               glm::abs(scale) * size_ * 0.5f);
}

CapsuleCollider::CapsuleCollider(float radius, float height, const Vec3& center) {
    SetRadius(radius);
    SetHeight(height);
    SetCenter(center);
}

void CapsuleCollider::SetRadius(float radius) {
    if (!IsSize(radius)) {
        ReportBadValue("radius", radius);
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!IsSize(height)) {
        ReportBadValue("height", height);
        return;
    }
    height_ = height;
    ShapeChanged();
}

// CapsuleShape indexes vectors with this value, so anything outside 0 to 2 would read and write
// past their components.
void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        scene().log().Error("CapsuleCollider on '" + gameObject().name() +
                            "': direction must be 0 (x), 1 (y) or 2 (z), got " +
                            std::to_string(axis));
        return;
    }
    direction_ = axis;
    ShapeChanged();
}

CollisionShape CapsuleCollider::BuildShape(const Vec3& position, const Quat& rotation,
                                           const Vec3& scale) const {
    return CapsuleShape(position, rotation, scale, center(), radius_, height_, direction_);
}

}  // namespace platform
