#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/physics/CollisionShape.h"
#include "platform/scene/Component.h"

namespace platform {

class Physics;
class Rigidbody;

// Base of the collision shapes. A collider takes part in physics while it is enabled on an active
// object: solid ones block bodies and character controllers, triggers report who is inside them.
// Its world shape follows its object's transform (position, rotation, lossy scale) and is read
// again at the next physics step once that transform (or an ancestor's) changed; its layer is its
// object's layer. Its body is the nearest
// `Rigidbody` on its object or an ancestor, if any.
class Collider : public Component {
public:
    ~Collider() override;

    [[nodiscard]] bool isTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    // Centre of the shape in the object's local space.
    [[nodiscard]] const Vec3& center() const { return center_; }
    void SetCenter(const Vec3& center);
    [[nodiscard]] Vec3 worldCenter() const;

    [[nodiscard]] Rigidbody* attachedRigidbody() const;
    // The shape as the present transform places it.
    [[nodiscard]] CollisionShape WorldShape() const;
    [[nodiscard]] Aabb bounds() const { return WorldShape().Bounds(); }
    // Colliders are reported and returned by queries in this order (ascending).
    [[nodiscard]] std::uint64_t creationOrder() const { return id_; }

protected:
    // `controller`: the collider is a character controller's capsule.
    explicit Collider(bool controller = false);

    [[nodiscard]] virtual CollisionShape BuildShape(const Vec3& position, const Quat& rotation,
                                                    const Vec3& scale) const = 0;
    // Derived shapes call this whenever one of their dimensions changes.
    void ShapeChanged();
    // A capsule along a local axis (0 x, 1 y, 2 z) of `height` from tip to tip.
    [[nodiscard]] static CollisionShape CapsuleShape(const Vec3& position, const Quat& rotation,
                                                     const Vec3& scale, const Vec3& center,
                                                     float radius, float height, int axis);
    // Its slot in the physics world's index.
    [[nodiscard]] int proxy() const { return proxy_; }
    // Logs a rejected setting, naming the component, its object and the value.
    void ReportBadValue(const char* what, float value) const;

    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    friend class ColliderIndex;
    friend class Physics;

    Physics* physics_;
    int proxy_ = -1;
    std::uint64_t id_ = 0;
    std::uint32_t shapeVersion_ = 0;
    Vec3 center_{0.0f};
    bool trigger_ = false;
    bool controller_ = false;
};

class SphereCollider final : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, const Vec3& center = VecZero);

    // local units, >= 0; the world radius scales with the largest axis of the lossy scale
    [[nodiscard]] float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    [[nodiscard]] CollisionShape BuildShape(const Vec3& position, const Quat& rotation,
                                            const Vec3& scale) const override;

private:
    float radius_ = 0.5f;
};

class BoxCollider final : public Collider {
public:
    explicit BoxCollider(const Vec3& size = VecOne, const Vec3& center = VecZero);

    // full extents in local units, each >= 0; scaled axis by axis
    [[nodiscard]] const Vec3& size() const { return size_; }
    void SetSize(const Vec3& size);

protected:
    [[nodiscard]] CollisionShape BuildShape(const Vec3& position, const Quat& rotation,
                                            const Vec3& scale) const override;

private:
    Vec3 size_{1.0f};
};

class CapsuleCollider final : public Collider {
public:
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f,
                             const Vec3& center = VecZero);

    // local units, >= 0; scaled by the larger of the two axes across the capsule
    [[nodiscard]] float radius() const { return radius_; }
    void SetRadius(float radius);
    // tip to tip in local units, >= 0; below 2 × radius the capsule is a sphere
    [[nodiscard]] float height() const { return height_; }
    void SetHeight(float height);
    // the local axis it lies along: 0 x, 1 y (default), 2 z
    [[nodiscard]] int direction() const { return direction_; }
    void SetDirection(int axis);

protected:
    [[nodiscard]] CollisionShape BuildShape(const Vec3& position, const Quat& rotation,
                                            const Vec3& scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace platform
