#pragma once

#include <string>

#include "platform/core/Math.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace level {

struct GroundRect;

// An object on `layer` at `center` with a box collider of `size` (full extents), a trigger volume
// or solid, under `parent` if given.
platform::GameObject& BuildBox(platform::Scene& scene, const std::string& name, int layer,
                               const platform::Vec3& center, const platform::Vec3& size,
                               bool trigger, platform::GameObject* parent = nullptr);

// A box standing on the ground over `area`, `height` high.
platform::GameObject& BuildGroundBox(platform::Scene& scene, const std::string& name, int layer,
                                     const GroundRect& area, float height, bool trigger,
                                     platform::GameObject* parent = nullptr);

}  // namespace level
