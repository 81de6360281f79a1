#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"

namespace platform {

// Which sides of the capsule touched something during the last move.
enum CollisionFlags : std::uint8_t {
    CollidedNone = 0,
    CollidedSides = 1,
    CollidedAbove = 2,
    CollidedBelow = 4,
};

// An upright capsule that walks: Move() displaces it at once, sliding along the solid colliders its
// layer meets (never its own object's or its children's) instead of passing into them. It is also
// a solid collider of its own, and counts as a body for trigger reports. Switched off, it takes no
// part in collisions or trigger contacts. Move works against the colliders where they stand now,
// not where the last physics step saw them.
class CharacterController final : public Collider {
public:
    explicit CharacterController(float radius = 0.5f, float height = 2.0f,
                                 const Vec3& center = VecZero);

    // Moves by `delta` world units in steps of at most half its radius, resolving contacts after
    // each, so that it passes through nothing, however thin. A blocked move that nets less than
    // the contact slop (a figure pressed against the ground by gravity) leaves it where it
    // stands; repeated against unchanged surroundings it is not worked out again. The triggers it
    // passes on the way are met at the next physics step, even those it has left again.
    void Move(const Vec3& delta);

    // The last move's actual displacement divided by the frame time it was made in (units per
    // second); zero after a zero move or in a frame of zero time.
    [[nodiscard]] const Vec3& velocity() const { return velocity_; }
    // Stood on a surface facing upwards (within 50° of up) during the last non-zero move.
    [[nodiscard]] bool isGrounded() const { return (flags_ & CollidedBelow) != 0; }
    [[nodiscard]] std::uint8_t collisionFlags() const { return flags_; }

    // local units, >= 0
    [[nodiscard]] float radius() const { return radius_; }
    void SetRadius(float radius);
    // tip to tip in local units, >= 0
    [[nodiscard]] float height() const { return height_; }
    void SetHeight(float height);

protected:
    [[nodiscard]] CollisionShape BuildShape(const Vec3& position, const Quat& rotation,
                                            const Vec3& scale) const override;

private:
    friend class Physics;

    // The last move, kept while it left the capsule where it stood: the same move against the
    // same shapes would end the same way, so it is not worked out again.
    struct Rest {
        bool valid = false;
        Vec3 delta{0.0f};
        Vec3 offset{0.0f};  // what it came to (too small to shift the capsule)
        std::uint8_t flags = CollidedNone;
        std::uint64_t self = 0;                             // the capsule's shape revision
        std::vector<std::pair<int, std::uint64_t>> around;  // what was in reach, and its revision
    };

    // Moves the capsule by `delta` against the solids it meets; returns the move made.
    Vec3 Slide(const Vec3& delta, std::uint8_t& flags);
    [[nodiscard]] bool Unchanged(const Vec3& delta, std::uint64_t self) const;

    float radius_ = 0.5f;
    float height_ = 2.0f;
    Vec3 velocity_{0.0f};
    std::uint8_t flags_ = CollidedNone;
    std::vector<int> found_;    // scratch: the solids within reach of a move
    std::vector<int> passing_;  // scratch: the triggers within reach of a move
    std::vector<int> held_;     // scratch: solids right above it in this part of the move
    // The triggers met on the moves since the last physics step, in the order met: (slot, id),
    // and where those moves ended. Put anywhere else since, it did not pass them on its way.
    std::vector<std::pair<int, std::uint64_t>> passed_;
    Vec3 passedTo_{0.0f};
    Rest rest_;
};

}  // namespace platform
