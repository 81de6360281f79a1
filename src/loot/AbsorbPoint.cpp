/*
 * Places the point that collected loot flies to, creating it on first use and moving the same
 * object on later calls.
 */
#include "loot/AbsorbPoint.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Camera.h"
#include "platform/ui/RectTransform.h"

namespace Scripts::Loot {

void PlaceAbsorbPoint(platform::Scene& scene, platform::Handle<platform::GameObject>& point,
                      platform::Camera* camera, const platform::RectTransform* icon, float distance,
                      const platform::Vec3& fallback) {
    if (!point) {
        point = &scene.CreateObject("Absorb Item Point");
    }
    platform::Transform& at = point->transform();
    if (camera == nullptr) {
        // An earlier call may have left the point under a camera, so it is detached first.
        at.SetParent(nullptr);
        at.SetPosition(fallback);
        return;
    }
    const platform::Rect view = camera->PixelRect();
    // Without an icon, a view of 800 by 600 at the origin gives pixel (400, 300).
    const platform::Vec2 pixel =
        icon != nullptr ? icon->ScreenPosition()
                        : platform::Vec2{view.x + view.width * 0.5f, view.y + view.height * 0.5f};
    const platform::Vec3 world = camera->ScreenPointToRay(pixel).GetPoint(distance);
    // Parented before it is positioned, so the final world position does not depend on how
    // reparenting treats the old one.
    at.SetParent(&camera->transform());
    at.SetPosition(world);
}

}  // namespace Scripts::Loot
