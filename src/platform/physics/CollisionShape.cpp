/*
 * Tests capsules and oriented boxes against each other, against points and against rays. Penetrate
 * picks a routine by the two kinds: capsule pairs reduce to the closest points of their segments,
 * a capsule and a box to the segment point deepest in the box's signed distance, and two boxes to
 * a search for a separating axis. Each yields a normal that pushes the first shape out of the
 * second, so a box given first against a capsule has its result flipped. The factories set up the
 * fields these routines rely on, such as orthonormal box axes and a radius that is not negative.
 */
#include "platform/physics/CollisionShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// Compared mainly with squared lengths, where it stands for a length of 1e-6.
constexpr float Tiny = 1e-12f;

Vec3 ClosestOnSegment(const Vec3& a, const Vec3& b, const Vec3& p) {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 <= Tiny) {
        return a;
    }
    // Projects p on the line and clamps to the ends: for a segment 0..4 on x and p at x = 6, t is
    // 24 / 16 = 1.5, clamped to 1, which gives b.
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Closest points between segments p1..q1 and p2..q2.
void ClosestSegmentSegment(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2, Vec3& c1,
                           Vec3& c2) {
    const Vec3 d1 = q1 - p1;
    const Vec3 d2 = q2 - p2;
    const Vec3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= Tiny && e <= Tiny) {
        c1 = p1;
        c2 = p2;
        return;
    }
    // The first segment is a point, so s stays 0 and only t is found, by projecting p1 on the
    // second.
    if (a <= Tiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= Tiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // The best s for the two infinite lines, clamped to the first segment. Parallel lines
            // have a denominator near 0 and no single best s, so the start is taken.
            s = denom > Tiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Once t is clamped to an end of the second segment, the old s no longer fits, so that
            // end is projected on the first segment: p2 gives -c / a, q2 gives (b - c) / a.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// Any unit vector perpendicular to v (v need not be unit length).
Vec3 Perpendicular(const Vec3& v) {
    // The cross product needs a helper well away from v, so a mostly vertical v uses VecRight. A
    // zero v gives a zero product and falls back to VecUp.
    const Vec3 other = std::abs(v.y) < 0.9f * glm::length(v) ? VecUp : VecRight;
    const Vec3 p = glm::cross(v, other);
    const float len = glm::length(p);
    return len > 1e-6f ? p / len : VecUp;
}

// Signed distance from p to the box (negative inside) and its outward gradient.
float BoxDistance(const CollisionShape& box, const Vec3& p, Vec3* gradient) {
    // The axes are orthonormal, so the transpose is the inverse rotation and takes p into the
    // box's frame.
    const Vec3 local = glm::transpose(box.axes) * (p - box.center);
    // How far p lies beyond the face on each axis, negative when within. With half extents of 1, a
    // local point (3, 0, 0) gives (2, -1, -1) and a distance of 2; (0.5, 0, 0) gives (-0.5, -1,
    // -1) and a distance of -0.5.
    const Vec3 q = glm::abs(local) - box.halfExtents;
    const Vec3 outside = glm::max(q, Vec3(0.0f));
    const float outsideLength = glm::length(outside);
    if (outsideLength > 0.0f) {
        if (gradient != nullptr) {
            *gradient = box.axes * (outside * glm::sign(local) / outsideLength);
        }
        return outsideLength;
    }
    // Inside, the largest value belongs to the nearest face, which is the shortest way out.
    int axis = 0;
    if (q.y > q[axis]) {
        axis = 1;
    }
    if (q.z > q[axis]) {
        axis = 2;
    }
    // A coordinate of exactly 0 takes the positive side, so the gradient is never a zero vector.
    if (gradient != nullptr) {
        *gradient = box.axes[axis] * (local[axis] < 0.0f ? -1.0f : 1.0f);
    }
    return q[axis];
}

// The point of segment a..b where the box's signed distance is smallest. The distance to a convex
// set is convex along a line, so a coarse scan followed by a golden-section search finds it.
Vec3 DeepestOnSegment(const CollisionShape& box, const Vec3& a, const Vec3& b) {
    const Vec3 ab = b - a;
    if (glm::dot(ab, ab) <= Tiny) {
        return a;
    }
    constexpr int Samples = 8;
    int best = 0;
    float bestValue = std::numeric_limits<float>::max();
    for (int i = 0; i <= Samples; ++i) {
        const float value = BoxDistance(box, a + ab * (static_cast<float>(i) / Samples), nullptr);
        if (value < bestValue) {
            bestValue = value;
            best = i;
        }
    }
    // The minimum lies within one sample of the best: best = 3 gives the bracket 0.25..0.5, while
    // best = 0 is cut off to 0..0.125.
    float lo = static_cast<float>(std::max(best - 1, 0)) / Samples;
    float hi = static_cast<float>(std::min(best + 1, Samples)) / Samples;
    // With this ratio one inner point of the old bracket is also an inner point of the new one, so
    // each pass needs just one new distance. Twenty passes shrink a bracket of 0.25 to about
    // 0.00002.
    constexpr float Ratio = 0.6180339887f;
    float x1 = hi - Ratio * (hi - lo);
    float x2 = lo + Ratio * (hi - lo);
    float f1 = BoxDistance(box, a + ab * x1, nullptr);
    float f2 = BoxDistance(box, a + ab * x2, nullptr);
    for (int i = 0; i < 20; ++i) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - Ratio * (hi - lo);
            f1 = BoxDistance(box, a + ab * x1, nullptr);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + Ratio * (hi - lo);
            f2 = BoxDistance(box, a + ab * x2, nullptr);
        }
    }
    float t = (lo + hi) * 0.5f;
    // The scan's best sample may beat the bracket's middle on a flat stretch.
    const float sampleT = static_cast<float>(best) / Samples;
    if (bestValue < BoxDistance(box, a + ab * t, nullptr)) {
        t = sampleT;
    }
    return a + ab * t;
}

bool CapsuleCapsule(const CollisionShape& first, const CollisionShape& second, Penetration& out) {
    Vec3 c1;
    Vec3 c2;
    ClosestSegmentSegment(first.a, first.b, second.a, second.b, c1, c2);
    const Vec3 diff = c1 - c2;
    const float dist2 = glm::dot(diff, diff);
    const float sum = first.radius + second.radius;
    // Shapes that just touch do not count. Comparing squares puts off the square root until there
    // is an overlap.
    if (dist2 >= sum * sum) {
        return false;
    }
    const float dist = std::sqrt(dist2);
    // Below this the two points coincide and their difference gives no usable direction.
    if (dist > 1e-6f) {
        out.normal = diff / dist;
    } else {
        // Axes that cross: push out across both of them.
        const Vec3 n = glm::cross(first.b - first.a, second.b - second.a);
        const float len = glm::length(n);
        // The product vanishes when the axes are parallel or one has no length; then any direction
        // across the first axis will do, or up if the first is a sphere.
        if (len > 1e-6f) {
            out.normal = n / len;
        } else if (glm::dot(first.b - first.a, first.b - first.a) > Tiny) {
            out.normal = Perpendicular(first.b - first.a);
        } else {
            out.normal = VecUp;
        }
    }
    out.depth = sum - dist;
    return true;
}

bool CapsuleBox(const CollisionShape& capsule, const CollisionShape& box, Penetration& out) {
    const Vec3 p = DeepestOnSegment(box, capsule.a, capsule.b);
    Vec3 gradient;
    // The gradient points out of the box, hence it pushes the capsule away from it.
    const float distance = BoxDistance(box, p, &gradient);
    if (distance >= capsule.radius) {
        return false;
    }
    out.normal = gradient;
    // The distance is negative once the segment itself is in the box: radius 0.5 and distance
    // -0.25 give a depth of 0.75.
    out.depth = capsule.radius - distance;
    return true;
}

// Separating axes of two oriented boxes; the axis of least overlap pushes `first` out.
bool BoxBox(const CollisionShape& first, const CollisionShape& second, Penetration& out) {
    // Points from second to first; its sign along an axis later turns the normal towards first.
    const Vec3 d = first.center - second.center;
    float bestBiased = std::numeric_limits<float>::max();
    bool found = false;
    const auto test = [&](Vec3 axis, bool edge) {
        const float len2 = glm::dot(axis, axis);
        // Edges that are nearly parallel have no usable cross product. Returning true means only
        // that this axis does not separate the boxes, and the search goes on.
        if (len2 < 1e-10f) {
            return true;
        }
        axis /= std::sqrt(len2);
        float ra = 0.0f;
        float rb = 0.0f;
        for (int i = 0; i < 3; ++i) {
            // Sums the half width of each box's shadow on the axis.
            ra += first.halfExtents[i] * std::abs(glm::dot(first.axes[i], axis));
            rb += second.halfExtents[i] * std::abs(glm::dot(second.axes[i], axis));
        }
        const float dist = glm::dot(d, axis);
        // Half widths of 1 and 1 with centres 1.5 apart overlap by 0.5. Zero or less means a gap
        // or mere touching, which ends the whole test.
        const float overlap = ra + rb - std::abs(dist);
        if (overlap <= 0.0f) {
            return false;
        }
        // Faces win near-ties against edges: contacts stay steady on resting boxes.
        const float biased = edge ? overlap * 1.05f + 1e-4f : overlap;
        // An edge overlap of 0.1 is ranked as 0.1051, so a face at 0.105 still wins. The depth
        // stored is the true overlap, not the ranked one.
        if (biased < bestBiased) {
            bestBiased = biased;
            out.depth = overlap;
            out.normal = dist < 0.0f ? -axis : axis;
            found = true;
        }
        return true;
    };
    // Faces go first, being cheap and often enough to separate. A later axis may still return
    // false after out was written, so out has meaning only when the result is true.
    for (int i = 0; i < 3; ++i) {
        if (!test(second.axes[i], false) || !test(first.axes[i], false)) {
            return false;
        }
    }
    // Boxes can also be kept apart by a pair of edges alone, which no face normal shows; the cross
    // products cover those cases.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (!test(glm::cross(first.axes[i], second.axes[j]), true)) {
                return false;
            }
        }
    }
    return found;
}

bool RaySphere(const Vec3& center, float radius, const Vec3& origin, const Vec3& direction,
               float maxDistance, float& distance, Vec3& normal) {
    const Vec3 m = origin - center;
    // With a unit direction the hit distance solves t * t + 2 * b * t + c = 0. A positive c means
    // the start is outside, a positive b that the ray heads away.
    const float b = glm::dot(m, direction);
    const float c = glm::dot(m, m) - radius * radius;
    if (c > 0.0f && b > 0.0f) {
        return false;
    }
    const float disc = b * b - c;
    if (disc < 0.0f) {
        return false;
    }
    // Takes the nearer root. From x = -3 towards a unit sphere at the origin, b = -3, c = 8 and
    // disc = 1, so t = 2. A start inside makes it negative, hence no hit.
    const float t = -b - std::sqrt(disc);
    if (t < 0.0f || t > maxDistance) {
        return false;
    }
    distance = t;
    normal = Normalized(origin + direction * t - center);
    return true;
}

bool RayCapsule(const CollisionShape& capsule, const Vec3& origin, const Vec3& direction,
                float maxDistance, float& distance, Vec3& normal) {
    // Checked for the whole capsule first: a ray starting in the middle part may lie outside both
    // end spheres and would otherwise hit one of them from within.
    const Vec3 nearest = ClosestOnSegment(capsule.a, capsule.b, origin);
    if (glm::dot(origin - nearest, origin - nearest) < capsule.radius * capsule.radius) {
        return false;
    }
    bool hit = false;
    // Shrinks with each hit, so later parts count only if they are met no later than the ones
    // before.
    float best = maxDistance;
    float t = 0.0f;
    Vec3 n;
    if (RaySphere(capsule.a, capsule.radius, origin, direction, best, t, n)) {
        hit = true;
        best = t;
        normal = n;
    }
    if (RaySphere(capsule.b, capsule.radius, origin, direction, best, t, n) && t < best) {
        hit = true;
        best = t;
        normal = n;
    }
    const Vec3 ab = capsule.b - capsule.a;
    const float length = glm::length(ab);
    // A sphere has no side to test; its end tests have already settled it.
    if (length > 1e-6f) {
        const Vec3 u = ab / length;
        const Vec3 m = origin - capsule.a;
        // Dropping the part along the axis turns the side into a circle in a plane. dPerp is no
        // longer unit length, so the quadratic keeps its leading factor qa.
        const Vec3 dPerp = direction - u * glm::dot(direction, u);
        const Vec3 mPerp = m - u * glm::dot(m, u);
        const float qa = glm::dot(dPerp, dPerp);
        // A ray along the axis can enter only through an end sphere.
        if (qa > Tiny) {
            const float qb = 2.0f * glm::dot(mPerp, dPerp);
            const float qc = glm::dot(mPerp, mPerp) - capsule.radius * capsule.radius;
            const float disc = qb * qb - 4.0f * qa * qc;
            if (disc >= 0.0f) {
                const float tc = (-qb - std::sqrt(disc)) / (2.0f * qa);
                // Where the hit falls along the axis; beyond 0..length the endless cylinder is met
                // outside the capsule, and the end spheres decide.
                const float s = glm::dot(m + direction * tc, u);
                if (tc >= 0.0f && tc <= best && s >= 0.0f && s <= length) {
                    hit = true;
                    best = tc;
                    normal = Normalized(mPerp + dPerp * tc);
                }
            }
        }
    }
    if (hit) {
        distance = best;
    }
    return hit;
}

bool RayBox(const CollisionShape& box, const Vec3& origin, const Vec3& direction, float maxDistance,
            float& distance, Vec3& normal) {
    // In the box's frame its faces are pairs of planes across x, y and z, so the ray can be cut
    // against one pair at a time.
    const glm::mat3 toLocal = glm::transpose(box.axes);
    const Vec3 lo = toLocal * (origin - box.center);
    const Vec3 ld = toLocal * direction;
    const Vec3& h = box.halfExtents;
    // A start on the surface is treated as inside too.
    if (std::abs(lo.x) <= h.x && std::abs(lo.y) <= h.y && std::abs(lo.z) <= h.z) {
        return false;
    }
    float tmin = 0.0f;
    float tmax = maxDistance;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of planes: dividing would blow up, and the ray either misses
        // outright or is not limited by them.
        if (std::abs(ld[i]) < 1e-12f) {
            if (std::abs(lo[i]) > h[i]) {
                return false;
            }
            continue;
        }
        float t1 = (-h[i] - lo[i]) / ld[i];
        float t2 = (h[i] - lo[i]) / ld[i];
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        // The latest entry is where the ray gets into the box, and its axis names the face. With
        // half extents of 1, a start at x = -3 heading along +x gives t1 = 2, t2 = 4 and the -x
        // face.
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) {
            return false;
        }
    }
    // No entry plane lies ahead of the start, so there is no face to report.
    if (axis < 0) {
        return false;
    }
    distance = tmin;
    // The face entered looks against the ray, so the normal takes the opposite sign of the
    // direction on that axis.
    normal = box.axes[axis] * (ld[axis] > 0.0f ? -1.0f : 1.0f);
    return true;
}

}  // namespace

CollisionShape CollisionShape::Sphere(const Vec3& center, float radius) {
    return Capsule(center, center, radius);
}

CollisionShape CollisionShape::Capsule(const Vec3& a, const Vec3& b, float radius) {
    CollisionShape shape;
    shape.kind = Kind::Capsule;
    shape.a = a;
    shape.b = b;
    // A negative radius would still square to a positive one in the tests, so it is cut to 0.
    shape.radius = std::max(radius, 0.0f);
    shape.center = (a + b) * 0.5f;
    return shape;
}

CollisionShape CollisionShape::Box(const Vec3& center, const Quat& rotation,
                                   const Vec3& halfExtents) {
    CollisionShape shape;
    shape.kind = Kind::Box;
    shape.center = center;
    // Normalizing keeps the matrix a pure rotation; the distance and ray code use its transpose as
    // its inverse.
    shape.axes = glm::mat3_cast(glm::normalize(rotation));
    shape.halfExtents = glm::max(glm::abs(halfExtents), Vec3(0.0f));
    return shape;
}

Aabb CollisionShape::Bounds() const {
    if (kind == Kind::Capsule) {
        return {glm::min(a, b) - Vec3(radius), glm::max(a, b) + Vec3(radius)};
    }
    Vec3 extent(0.0f);
    for (int i = 0; i < 3; ++i) {
        // Each half axis adds its absolute reach: half extents (2, 1, 1) turned 90 degrees about z
        // give an extent of (1, 2, 1).
        extent += glm::abs(axes[i]) * halfExtents[i];
    }
    return {center - extent, center + extent};
}

// Moves the points of both kinds, so no check of the kind is needed; radius, axes and half extents
// do not depend on position.
void CollisionShape::Translate(const Vec3& offset) {
    a += offset;
    b += offset;
    center += offset;
}

CollisionShape CollisionShape::Translated(const Vec3& offset) const {
    CollisionShape moved = *this;
    moved.Translate(offset);
    return moved;
}

float CollisionShape::MinExtent() const {
    if (kind == Kind::Capsule) {
        return radius;
    }
    return std::min(halfExtents.x, std::min(halfExtents.y, halfExtents.z));
}

bool CollisionShape::ContainsPoint(const Vec3& p) const {
    if (kind == Kind::Capsule) {
        const Vec3 d = p - ClosestOnSegment(a, b, p);
        // Strict, so a point on the surface is not contained; the box branch keeps the same rule.
        return glm::dot(d, d) < radius * radius;
    }
    return BoxDistance(*this, p, nullptr) < 0.0f;
}

bool Penetrate(const CollisionShape& first, const CollisionShape& second, Penetration& out) {
    using Kind = CollisionShape::Kind;
    if (first.kind == Kind::Capsule && second.kind == Kind::Capsule) {
        return CapsuleCapsule(first, second, out);
    }
    if (first.kind == Kind::Capsule) {
        return CapsuleBox(first, second, out);
    }
    if (second.kind == Kind::Capsule) {
        if (!CapsuleBox(second, first, out)) {
            return false;
        }
        // CapsuleBox pushed the capsule, here the second shape, out of the box; reversed, the
        // normal pushes the first one.
        out.normal = -out.normal;
        return true;
    }
    return BoxBox(first, second, out);
}

bool Overlap(const CollisionShape& first, const CollisionShape& second) {
    // Runs the full test and drops the result, so it agrees with Penetrate on touching shapes.
    Penetration ignored;
    return Penetrate(first, second, ignored);
}

bool RaycastShape(const CollisionShape& shape, const Vec3& origin, const Vec3& direction,
                  float maxDistance, float& distance, Vec3& normal) {
    if (shape.kind == CollisionShape::Kind::Box) {
        return RayBox(shape, origin, direction, maxDistance, distance, normal);
    }
    return RayCapsule(shape, origin, direction, maxDistance, distance, normal);
}

bool RayHitsAabb(const Aabb& box, const Vec3& origin, const Vec3& direction, float maxDistance,
                 float& enter) {
    // Starting at 0 cuts off what lies behind the origin and makes enter 0 for a start inside,
    // which counts as a hit here, unlike in RayBox.
    float tmin = 0.0f;
    float tmax = maxDistance;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(direction[i]) < 1e-12f) {
            if (origin[i] < box.min[i] || origin[i] > box.max[i]) {
                return false;
            }
            continue;
        }
        const float inv = 1.0f / direction[i];
        float t1 = (box.min[i] - origin[i]) * inv;
        float t2 = (box.max[i] - origin[i]) * inv;
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        // For a box at 1..2 on x, origin 0 and direction (2, 0, 0), t1 = 0.5 and t2 = 1, so enter
        // is 0.5 of the direction's length.
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) {
            return false;
        }
    }
    enter = tmin;
    return true;
}

}  // namespace platform
