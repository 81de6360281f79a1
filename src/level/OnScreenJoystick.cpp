#include "level/OnScreenJoystick.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"

namespace level {

namespace {
constexpr int JoystickSortOrder = -10;  // under the HUD (0) and the windows
// canvas units: how far a drag reaches full speed, about a thumb's travel on a phone
constexpr float HandleRadius = 80.0f;
}  // namespace

platform::Joystick& BuildOnScreenJoystick(platform::Scene& scene) {
    platform::GameObject& root = scene.CreateObject("Joystick");
    auto& canvas = root.AddComponent<platform::Canvas>();
    canvas.SetScaleMode(platform::CanvasScaleMode::ScaleWithScreenSize);
    canvas.SetReferenceResolution({1280.0f, 720.0f});
    // As the windows: a phone held upright keeps the stick's size.
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetSortOrder(JoystickSortOrder);

    platform::GameObject& area = scene.CreateObject("Joystick Area", &root.transform());
    auto& joystick = area.AddComponent<platform::Joystick>();
    joystick.rectTransform().Stretch();
    joystick.SetHandleRadius(HandleRadius);
    return joystick;
}

}  // namespace level
