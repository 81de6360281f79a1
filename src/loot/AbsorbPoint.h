#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class Camera;
class GameObject;
class RectTransform;
class Scene;
}  // namespace platform

namespace Scripts::Loot {

// Puts the fly-to point of collected loot `distance` units along the camera's ray through the
// HUD icon `icon` (the middle of the view when there is none), as a child of the camera so that
// it stays under the icon while the camera follows. The point "Absorb Item Point" is made on
// first use. Without a camera it stays in the world at `fallback`.
void PlaceAbsorbPoint(platform::Scene& scene, platform::Handle<platform::GameObject>& point,
                      platform::Camera* camera, const platform::RectTransform* icon, float distance,
                      const platform::Vec3& fallback);

}  // namespace Scripts::Loot
