#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace platform {

// An axis-aligned box in world space.
struct Aabb {
    Vec3 min{0.0f};
    Vec3 max{0.0f};

    [[nodiscard]] bool Overlaps(const Aabb& other) const {
        // Without short cuts: one hard-to-predict branch instead of six.
        return static_cast<bool>(
            static_cast<int>(min.x <= other.max.x) & static_cast<int>(max.x >= other.min.x) &
            static_cast<int>(min.y <= other.max.y) & static_cast<int>(max.y >= other.min.y) &
            static_cast<int>(min.z <= other.max.z) & static_cast<int>(max.z >= other.min.z));
    }
    [[nodiscard]] bool Contains(const Vec3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
               p.z <= max.z;
    }
    [[nodiscard]] Aabb Expanded(float margin) const {
        return {min - Vec3(margin), max + Vec3(margin)};
    }
    [[nodiscard]] Aabb Translated(const Vec3& offset) const { return {min + offset, max + offset}; }
    [[nodiscard]] Aabb Union(const Aabb& other) const {
        return {glm::min(min, other.min), glm::max(max, other.max)};
    }
    [[nodiscard]] Vec3 Center() const { return (min + max) * 0.5f; }
    [[nodiscard]] Vec3 Size() const { return max - min; }
};

// The world-space form of a collider. Spheres and capsules are one kind, a segment swept by a
// radius (a sphere has a zero-length segment); boxes are oriented boxes.
struct CollisionShape {
    enum class Kind : std::uint8_t { Capsule, Box };

    Kind kind = Kind::Capsule;
    // capsule: the segment a..b and the radius around it
    Vec3 a{0.0f};
    Vec3 b{0.0f};
    float radius = 0.0f;
    // box: centre, orientation (its local axes as columns) and half extents
    Vec3 center{0.0f};
    glm::mat3 axes{1.0f};
    Vec3 halfExtents{0.0f};

    [[nodiscard]] static CollisionShape Sphere(const Vec3& center, float radius);
    [[nodiscard]] static CollisionShape Capsule(const Vec3& a, const Vec3& b, float radius);
    [[nodiscard]] static CollisionShape Box(const Vec3& center, const Quat& rotation,
                                            const Vec3& halfExtents);

    [[nodiscard]] Aabb Bounds() const;
    void Translate(const Vec3& offset);
    [[nodiscard]] CollisionShape Translated(const Vec3& offset) const;
    // Half the thinnest dimension: how far the shape may move before it could skip something.
    [[nodiscard]] float MinExtent() const;
    [[nodiscard]] bool ContainsPoint(const Vec3& p) const;
};

// How to push one shape out of another: move it `depth` along `normal` (unit length).
struct Penetration {
    Vec3 normal{0.0f, 1.0f, 0.0f};
    float depth = 0.0f;
};

// True when the shapes overlap by more than touching; then `out` pushes `first` out of `second`.
bool Penetrate(const CollisionShape& first, const CollisionShape& second, Penetration& out);
[[nodiscard]] bool Overlap(const CollisionShape& first, const CollisionShape& second);

// The first point where a ray enters the shape, within maxDistance. A ray that starts inside the
// shape does not hit it. `direction` is unit length.
bool RaycastShape(const CollisionShape& shape, const Vec3& origin, const Vec3& direction,
                  float maxDistance, float& distance, Vec3& normal);

// True when a ray meets the box within [0, maxDistance]; `enter` is where it gets in (0 if it
// starts inside). `direction` need not be unit length; distances are in its units.
bool RayHitsAabb(const Aabb& box, const Vec3& origin, const Vec3& direction, float maxDistance,
                 float& enter);

}  // namespace platform
