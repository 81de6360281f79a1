#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Rect.h"
#include "platform/scene/Component.h"

namespace platform {
class Canvas;
class RectTransform;
}  // namespace platform

namespace Scripts::UI {

// Fits its rectangle into the device's safe area (the screen less a phone's notch and rounded
// corners) once, on creation, by setting its anchors. Its object has a canvas nested in the HUD's
// and a rectangle; later changes of orientation or safe area are not followed.
class SafeArea : public platform::Component {
protected:
    void OnCreate() override;

private:
    // The point's coordinates as fractions of the rectangle's size.
    [[nodiscard]] static platform::Vec2 AlignCenter(const platform::Vec2& point,
                                                    const platform::Rect& rect);

    platform::Handle<platform::Canvas> _canvas;
    platform::Handle<platform::RectTransform> _area;
};

}  // namespace Scripts::UI
