/*
 * Implements vector, quaternion and scalar helpers on top of glm, taking and returning angles in
 * degrees. The functions hold no state. Normalized() prepares the directions for the rotation
 * builders, Euler() and ToEuler() depend on the same rotation order, and DeltaAngle() is built on
 * Repeat().
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace platform {

Vec3 Normalized(const Vec3& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : VecZero;
}

Vec2 Normalized(const Vec2& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vec2{0.0f, 0.0f};
}

bool NearlyEqual(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

bool NearlyEqual(const Vec2& a, const Vec2& b) {
    const Vec2 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

bool NearlyEqual(const Quat& a, const Quat& b) {
    // q and -q are the same orientation, so the sign of the dot product is dropped. Both inputs
    // must have unit length for the limit to hold.
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f;
}

bool Finite(const Vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Quat UnitQuat(const Quat& q) {
    const float lengthSq = glm::dot(q, q);
    return std::abs(lengthSq - 1.0f) < 1e-6f ? q : glm::normalize(q);
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const Vec3 f = Normalized(forward);
    if (f == VecZero) {
        return QuatIdentity;
    }
    // The operand order matters: (0,1,0) x (0,0,1) gives (1,0,0), which is right. Swapped, the
    // result would be rolled half a turn about forward.
    Vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) {
        // Forward parallel to up: any right-angled axis will do.
        r = glm::cross(std::abs(f.y) < 0.99f ? VecUp : VecForward, f);
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    // Columns are the local axes in world space: right, up, forward.
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * Deg2Rad, Normalized(axis));
}

Quat Euler(const Vec3& degrees) {
    const Quat qx = glm::angleAxis(degrees.x * Deg2Rad, VecRight);
    const Quat qy = glm::angleAxis(degrees.y * Deg2Rad, VecUp);
    const Quat qz = glm::angleAxis(degrees.z * Deg2Rad, VecForward);
    // The rightmost factor acts first. ToEuler() reads its angles from the matrix of this very
    // product, so the two must change together.
    return qy * qx * qz;
}

Quat Euler(float x, float y, float z) {
    return Euler(Vec3{x, y, z});
}

namespace {
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270.
    if (d < 0.0f) {
        d += 360.0f;
    }
    // Adding 360 to a tiny negative angle can round to 360 itself; snapping to 0 keeps the result
    // below 360.
    if (d >= 360.0f - 1e-4f) {
        d = 0.0f;
    }
    return d + 0.0f;  // no negative zero
}
}  // namespace

Vec3 ToEuler(const Quat& q) {
    // Rotation matrix of q = Ry * Rx * Rz; read the angles back from it.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    // Without the clamp above, rounding could push the sine past 1 and asin would return NaN.
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    // The limit is reached at about 89.2 degrees of pitch. Beyond it cos x is nearly zero, and y
    // and z can no longer be told apart reliably.
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put everything in y.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quat Lerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    Quat target = b;
    // -b is the same rotation as b. Taking the one on a's side also keeps the blend of two unit
    // quaternions away from zero length, which could not be normalised.
    if (glm::dot(a, b) < 0.0f) {
        target = -b;
    }
    const Quat mixed{a.w + (target.w - a.w) * t, a.x + (target.x - a.x) * t,
                     a.y + (target.y - a.y) * t, a.z + (target.z - a.z) * t};
    return glm::normalize(mixed);
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

float Angle(const Quat& a, const Quat& b) {
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    // acos magnifies rounding near 1, so angles below about 0.16 degrees read as 0.
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Rad2Deg;
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    const Vec3 f = Normalized(from);
    const Vec3 t = Normalized(to);
    if (f == VecZero || t == VecZero) {
        return QuatIdentity;
    }
    return glm::rotation(f, t);
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself prevents overshoot: from 9 towards 10 with maxDelta 3 gives 10,
    // not 12.
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    const Vec3 d = target - current;
    const float length = glm::length(d);
    // With a negative maxDelta the first test fails even at zero distance; the second then
    // prevents a division by zero.
    if (length <= maxDelta || length == 0.0f) {
        return target;
    }
    return current + d / length * maxDelta;
}

float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}

float Repeat(float t, float length) {
    // floor rounds down, so negatives wrap upwards: -30 with length 360 gives 330. The clamp
    // absorbs rounding at the ends.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20, the shorter way round.
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

}  // namespace platform
