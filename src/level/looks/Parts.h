#pragma once

#include "platform/core/Math.h"

namespace platform {
class GameObject;
class MeshRenderer;
}  // namespace platform

// Small helpers the looks of every area share.
namespace level::looks {

// The x rotation, in degrees, that lays a cylinder lengthwise along +z.
inline constexpr float Along = 90.0f;

// Floating bars drawn larger than their default, to read from the game camera.
inline constexpr float HealthBarScale = 1.6f;

// The object's own scale times `by`.
void Enlarge(platform::GameObject& object, float by);

// The size of the object's box collider, or `otherwise` without one.
[[nodiscard]] platform::Vec3 ColliderSize(const platform::GameObject& object,
                                          const platform::Vec3& otherwise);

// A box drawn as the object's box collider, if it has one.
platform::MeshRenderer* AsCollider(platform::GameObject& object, const platform::Vec4& colour);

}  // namespace level::looks
