#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace platform {

enum class JoystickPlacement : std::uint8_t { Left, Right };

// The on-screen joystick: a drag that starts on its area steers. The value is the pointer's
// offset from where the press began over the handle radius, x right and y up, clamped to length
// 1; there is no dead zone, so the smallest drag counts, and it is exactly 0 at rest and after
// the release. Presses that start elsewhere, or on anything drawn over the area (a button), are
// not its own. The Ui writes the value into Input::SetJoystick every frame.
//
// The area is the object's rectangle; by default the bottom-left quarter of the screen. The right
// placement mirrors the area to the right side, for left-handed players. While a drag lasts the
// stick is drawn where it began (a disc of the handle radius, with the knob on it), in its
// canvas's place among the UI's draw items.
class Joystick : public Component {
public:
    // The sprite its disc and knob are drawn with (the engine's Sprites::Circle).
    static constexpr const char* Sprite = "Circle";

    Joystick();

    [[nodiscard]] JoystickPlacement placement() const { return placement_; }
    void SetPlacement(JoystickPlacement placement);
    [[nodiscard]] float handleRadius() const { return handleRadius_; }  // canvas units
    void SetHandleRadius(float radius);                                 // > 0
    // Where the knob rests, 0..1 across the area.
    [[nodiscard]] const Vec2& restPoint() const { return restPoint_; }
    void SetRestPoint(const Vec2& point) { restPoint_ = point; }

    // its look while dragged: RGBA colours, and the knob's radius as a share of the handle's
    [[nodiscard]] const Vec4& baseColor() const { return baseColor_; }
    [[nodiscard]] const Vec4& knobColor() const { return knobColor_; }
    [[nodiscard]] float knobSize() const { return knobSize_; }
    void SetBaseColor(const Vec4& color) { baseColor_ = color; }
    void SetKnobColor(const Vec4& color) { knobColor_ = color; }
    void SetKnobSize(float share);  // in (0, 1]

    [[nodiscard]] const Vec2& Value() const { return value_; }
    [[nodiscard]] bool IsDragging() const { return dragging_; }

    // for drawing, in screen pixels
    [[nodiscard]] float HandleRadiusPixels() const;
    // The press point while dragging, else the rest point.
    [[nodiscard]] Vec2 BasePosition() const;
    [[nodiscard]] Vec2 KnobPosition() const;

    [[nodiscard]] RectTransform& rectTransform() const;

    // pointer steps, driven by the Ui
    void BeginDrag(const Vec2& pressPoint);
    void Drag(const Vec2& pointer);
    void EndDrag();

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    JoystickPlacement placement_ = JoystickPlacement::Left;
    float handleRadius_ = 80.0f;
    Vec2 restPoint_{0.5f};
    Vec4 baseColor_{0.1f, 0.12f, 0.16f, 0.35f};
    Vec4 knobColor_{0.95f, 0.95f, 0.95f, 0.8f};
    float knobSize_ = 0.45f;
    Vec2 value_{0.0f};
    Vec2 pressPoint_{0.0f};
    bool dragging_ = false;
};

}  // namespace platform
