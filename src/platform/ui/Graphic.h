#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class Button;

// Something a canvas draws over its rectangle: the base of images and text labels.
class Graphic : public Component {
public:
    [[nodiscard]] RectTransform& rectTransform() const;

    // RGBA, each 0..1
    [[nodiscard]] const Vec4& color() const { return color_; }
    void SetColor(const Vec4& color) { color_ = color; }
    // Whether it catches the pointer (and so covers what lies below it).
    [[nodiscard]] bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    // The button whose state tints this graphic, if any.
    [[nodiscard]] Button* tintingButton() const;
    // The colour times that button's tint.
    [[nodiscard]] Vec4 TintedColor() const;

protected:
    Graphic();

private:
    friend class Button;
    Handle<Button> tintedBy_;
    Vec4 color_{1.0f};
    bool raycastTarget_ = true;
};

}  // namespace platform
