#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform {

enum class ButtonState : std::uint8_t { Normal, Pressed, Disabled };

// A clickable element. A click is a press and a release of the pointer over this button while it
// is the topmost thing under the pointer both times (see Ui). Its rectangle catches the pointer
// even without a graphic; graphics under it (labels, icons) pass their hits up to it.
class Button : public Component {
public:
    Button();

    // Raised for each click, before the bound operations are called.
    Event<Button> onClick;

    // Clicks are taken only while interactable and while every canvas group above allows it.
    [[nodiscard]] bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    [[nodiscard]] bool IsInteractable() const;

    // A named operation of a component, called on each click (a binding made by the scene).
    // A target destroyed meanwhile is skipped.
    void Bind(Component& target, std::string operation);

    // the graphic tinted by the state: the one on this object unless set
    [[nodiscard]] Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    // tints, RGBA multiplied into the target graphic's colour
    [[nodiscard]] const Vec4& normalColor() const { return normalColor_; }
    [[nodiscard]] const Vec4& pressedColor() const { return pressedColor_; }
    [[nodiscard]] const Vec4& disabledColor() const { return disabledColor_; }
    void SetNormalColor(const Vec4& color) { normalColor_ = color; }
    void SetPressedColor(const Vec4& color) { pressedColor_ = color; }
    void SetDisabledColor(const Vec4& color) { disabledColor_ = color; }
    [[nodiscard]] ButtonState State() const;
    [[nodiscard]] const Vec4& Tint() const;

    [[nodiscard]] RectTransform& rectTransform() const;

private:
    friend class Ui;
    // Only the Ui clicks, after its hit test.
    void Click();

    bool interactable_ = true;
    Handle<Graphic> targetGraphic_;
    Vec4 normalColor_{1.0f};
    Vec4 pressedColor_{0.78f, 0.78f, 0.78f, 1.0f};
    Vec4 disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
    std::vector<std::pair<Handle<Component>, std::string>> bindings_;
};

}  // namespace platform
