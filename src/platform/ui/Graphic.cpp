/*
 * Resolves which button, if any, tints a graphic and multiplies that tint into its colour on
 * request, leaving the stored colour unchanged.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace platform {

Graphic::Graphic() {
    RectTransform::Require(gameObject());
}

RectTransform& Graphic::rectTransform() const {
    return RectTransform::Require(gameObject());
}

Button* Graphic::tintingButton() const {
    // The remembered button counts while it still targets this graphic; otherwise the first button
    // on the same object that does is used.
    if (Button* chosen = tintedBy_.get(); chosen != nullptr && chosen->targetGraphic() == this) {
        return chosen;
    }
    for (Button* button : gameObject().GetComponents<Button>()) {
        if (button->targetGraphic() == this) {
            return button;
        }
    }
    return nullptr;
}

Vec4 Graphic::TintedColor() const {
    const Button* button = tintingButton();
    return button != nullptr ? color_ * button->Tint() : color_;
}

}  // namespace platform
