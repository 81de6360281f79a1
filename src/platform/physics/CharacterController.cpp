#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/ColliderIndex.h"
#include "platform/physics/CollisionShape.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace platform {

namespace {
// Moves up to this many half radii long are worked out exactly: 800 units for the figure, far
// beyond what any speed and frame time allowed make of one frame.
constexpr int MaxMoveSubsteps = 4096;
}  // namespace

CharacterController::CharacterController(float radius, float height, const Vec3& center)
    : Collider(true) {
    SetRadius(radius);
    SetHeight(height);
    SetCenter(center);
}

void CharacterController::SetRadius(float radius) {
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

// Refused and zero moves return before flags_ is written, so isGrounded keeps the answer of the
// last move that reached Slide.
void CharacterController::Move(const Vec3& delta) {
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y) || !std::isfinite(delta.z)) {
        scene().log().Error("CharacterController on '" + gameObject().name() +
                            "': Move needs a finite displacement; not moved");
        velocity_ = VecZero;
        return;
    }
    if (!isActiveAndEnabled()) {
        scene().log().Warning("CharacterController on '" + gameObject().name() +
                              "': Move called while it is switched off; not moved");
        velocity_ = VecZero;
        return;
    }
    if (delta == VecZero) {
        velocity_ = VecZero;
        return;
    }
    std::uint8_t flags = CollidedNone;
    const Vec3 moved = Slide(delta, flags);
    flags_ = flags;
    const float dt = scene().time().DeltaTime();
    velocity_ = dt > 0.0f ? moved / dt : VecZero;
}

Vec3 CharacterController::Slide(const Vec3& delta, std::uint8_t& flags) {
    Physics& physics = System<Physics>();
    ColliderIndex& colliders = physics.colliders_;
    colliders.RefreshDirty();
    const int self = proxy();
    colliders.Refresh(self);
    if (!colliders[self].live) {
        return VecZero;
    }
    const CollisionShape start = colliders[self].shape;
    // What may lie in the way, read where it stands now.
    const Aabb reach = start.Bounds().Union(start.Bounds().Translated(delta));
    found_.clear();
    colliders.Find(reach.Expanded(Physics::QueryMargin), true, false, found_);
    for (int index : found_) {
        colliders.Refresh(index);
    }
    // Those of the kind asked for that it may meet and whose bounds the move comes to.
    const auto outOfReach = [&](int index, bool trigger) {
        const ColliderIndex::Proxy& q = colliders[index];
        return index == self || !q.live || q.trigger != trigger ||
               !q.bounds.Overlaps(reach.Expanded(0.01f)) || !colliders.MayMeet(colliders[self], q);
    };
    std::erase_if(found_, [&](int index) { return outOfReach(index, false); });
    std::sort(found_.begin(), found_.end(),
              [&](int x, int y) { return colliders[x].id < colliders[y].id; });
    const std::uint64_t selfRevision = colliders[self].revision;
    if (Unchanged(delta, selfRevision)) {
        flags = rest_.flags;
        return rest_.offset;
    }

    // Triggers on the way are noted as it passes them, in the order met, for the next step's
    // reports: a long move must not skip a thin volume (or a zone's edge) it went through.
    if (transform().position() != passedTo_) {
        passed_.clear();  // put elsewhere since the last move: those were not on this way
    }
    passing_.clear();
    colliders.Find(reach.Expanded(Physics::QueryMargin), false, true, passing_);
    for (int index : passing_) {
        colliders.Refresh(index);
    }
    std::erase_if(passing_, [&](int index) { return outOfReach(index, true); });
    const auto notePassed = [&](const CollisionShape& shape) {
        for (int index : passing_) {
            const ColliderIndex::Proxy& q = colliders[index];
            const bool noted = std::any_of(passed_.begin(), passed_.end(),
                                           [&](const auto& entry) { return entry.second == q.id; });
            if (!noted && Overlap(shape, q.shape)) {
                passed_.emplace_back(index, q.id);
            }
        }
    };
    notePassed(start);

    // Steps of at most half its radius, so that it never steps over anything: the capsule's
    // middle never gets past a face before that face pushes it back.
    const float maxStep = std::max(0.5f * start.radius, 0.01f);
    const int substeps =
        std::clamp(static_cast<int>(std::ceil(glm::length(delta) / maxStep)), 1, MaxMoveSubsteps);
    const Vec3 stepDelta = delta / static_cast<float>(substeps);
    Vec3 offset(0.0f);
    for (int s = 0; s < substeps; ++s) {
        offset += stepDelta;
        // Deepest contact first: along a wall of segments the face is deeper than the next
        // segment's edge, and once the face is resolved the edge no longer pushes sideways.
        // Something pressing down on it (a body landing on the figure) comes last and pushes it
        // aside only, never down into the ground: the contacts under and beside it are resolved
        // first, then each one from above once, by its sideways part.
        held_.clear();
        for (int resolution = 0; resolution < Physics::MaxResolutions; ++resolution) {
            const CollisionShape shape = start.Translated(offset);
            Penetration deepest;
            int deepestIndex = -1;
            bool deepestAbove = false;
            for (int other : found_) {
                Penetration pen;
                if (!Penetrate(shape, colliders[other].shape, pen) ||
                    pen.depth < Physics::ContactSlop ||
                    std::find(held_.begin(), held_.end(), other) != held_.end()) {
                    continue;
                }
                const bool above = pen.normal.y < 0.0f;
                if (deepestIndex < 0 || (deepestAbove && !above) ||
                    (deepestAbove == above && pen.depth > deepest.depth)) {
                    deepest = pen;
                    deepestIndex = other;
                    deepestAbove = above;
                }
            }
            if (deepestIndex < 0) {
                break;
            }
            Vec3 push = deepest.normal * deepest.depth;
            if (deepestAbove) {
                push.y = 0.0f;
                held_.push_back(deepestIndex);
            }
            offset += push;
            if (deepest.normal.y > Physics::GroundNormalY) {
                flags |= CollidedBelow;
            } else if (deepest.normal.y < -Physics::GroundNormalY) {
                flags |= CollidedAbove;
            } else {
                flags |= CollidedSides;
            }
        }
        notePassed(start.Translated(offset));
    }
    // A blocked move that comes to less than the contact slop is the rounding of its contacts'
    // pushes: the capsule stays where it stood, so that a figure pressed against the ground
    // stands still. An offset too small to shift the capsule leaves its transform untouched too.
    if (flags != CollidedNone && glm::length(offset) < Physics::ContactSlop) {
        offset = VecZero;
    }
    Transform& t = transform();
    const Vec3 from = t.position();
    const Vec3 to = from + offset;
    rest_.valid = to == from;
    if (rest_.valid) {
        rest_.delta = delta;
        rest_.offset = offset;
        rest_.flags = flags;
        rest_.self = selfRevision;
        rest_.around.clear();
        for (int index : found_) {
            rest_.around.emplace_back(index, colliders[index].revision);
        }
    } else {
        t.SetPosition(to);
        colliders.Refresh(self);
    }
    passedTo_ = to;
    return offset;
}

// Relies on Slide having refreshed, filtered and sorted found_ first. Comparison is exact: a
// slightly different delta, a new revision or another solid in reach means the move is worked out
// again.
bool CharacterController::Unchanged(const Vec3& delta, std::uint64_t self) const {
    if (!rest_.valid || delta != rest_.delta || self != rest_.self ||
        found_.size() != rest_.around.size()) {
        return false;
    }
    const ColliderIndex& colliders = System<Physics>().colliders_;
    for (std::size_t k = 0; k < found_.size(); ++k) {
        const auto& [index, revision] = rest_.around[k];
        if (found_[k] != index || colliders[index].revision != revision) {
            return false;
        }
    }
    return true;
}

}  // namespace platform
