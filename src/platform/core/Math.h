#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

// World axes: x east (right), y up, z north (forward). A rotation turns the local forward
// (0, 0, 1) into the object's forward; a positive turn about the up axis goes from north to east.
namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
// The smallest positive single-precision value.
inline constexpr float Epsilon = 1.401298e-45f;

inline const Vec3 VecForward{0.0f, 0.0f, 1.0f};
inline const Vec3 VecBack{0.0f, 0.0f, -1.0f};
inline const Vec3 VecRight{1.0f, 0.0f, 0.0f};
inline const Vec3 VecLeft{-1.0f, 0.0f, 0.0f};
inline const Vec3 VecUp{0.0f, 1.0f, 0.0f};
inline const Vec3 VecDown{0.0f, -1.0f, 0.0f};
inline const Vec3 VecZero{0.0f, 0.0f, 0.0f};
inline const Vec3 VecOne{1.0f, 1.0f, 1.0f};
inline const Quat QuatIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// Unit vector along v, or zero when |v| <= 1e-5.
[[nodiscard]] Vec3 Normalized(const Vec3& v);
[[nodiscard]] Vec2 Normalized(const Vec2& v);
// True when the squared length of (a - b) is below 1e-10: the game's "equals" for vectors.
[[nodiscard]] bool NearlyEqual(const Vec3& a, const Vec3& b);
[[nodiscard]] bool NearlyEqual(const Vec2& a, const Vec2& b);
[[nodiscard]] bool NearlyEqual(const Quat& a, const Quat& b);  // same orientation within 1e-6

// Every component is a finite number (no NaN, no infinity).
[[nodiscard]] bool Finite(const Vec2& v);
[[nodiscard]] bool Finite(const Vec3& v);

// q scaled to unit length; a q that is unit already (within 1e-6) comes back exactly.
[[nodiscard]] Quat UnitQuat(const Quat& q);

// Rotation whose forward is `forward` and whose up is as close to `up` as possible. A zero
// forward gives the identity.
[[nodiscard]] Quat LookRotation(const Vec3& forward, const Vec3& up = VecUp);
// Euler angles in degrees, applied z first, then x, then y (roll, pitch, yaw).
[[nodiscard]] Quat Euler(const Vec3& degrees);
[[nodiscard]] Quat Euler(float x, float y, float z);
// The inverse of Euler(), each angle in [0, 360).
[[nodiscard]] Vec3 ToEuler(const Quat& q);
[[nodiscard]] Quat AngleAxis(float degrees, const Vec3& axis);
// Normalised linear interpolation along the shorter arc, t clamped to [0, 1].
[[nodiscard]] Quat Lerp(const Quat& a, const Quat& b, float t);
[[nodiscard]] Quat Slerp(const Quat& a, const Quat& b, float t);
// Angle in degrees between two orientations.
[[nodiscard]] float Angle(const Quat& a, const Quat& b);
// Quaternion that rotates `from` onto `to`.
[[nodiscard]] Quat FromToRotation(const Vec3& from, const Vec3& to);

[[nodiscard]] float Clamp01(float v);
[[nodiscard]] float MoveTowards(float current, float target, float maxDelta);
[[nodiscard]] Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
[[nodiscard]] float LerpUnclamped(float a, float b, float t);
[[nodiscard]] Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t);
// Wraps an angle in degrees to [-180, 180).
[[nodiscard]] float DeltaAngle(float current, float target);
[[nodiscard]] float Repeat(float t, float length);

}  // namespace platform
