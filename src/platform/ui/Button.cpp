/*
 * Decides whether a button takes clicks, derives its state and tint from that, and carries out a
 * click. The state is worked out on demand from the flag, the canvas groups above and the press
 * the Ui holds, so nothing has to be refreshed when one of them changes. A click raises the event
 * first and then calls the bound operations by name, each inside its own Guarded call.
 */
#include "platform/ui/Button.h"

#include "platform/core/Guarded.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Ui.h"

namespace platform {

namespace {
OperationCall Call(std::string_view name) {
    OperationCall call;
    call.name = name;
    return call;
}
}  // namespace

Button::Button() {
    RectTransform::Require(gameObject());
}

RectTransform& Button::rectTransform() const {
    return RectTransform::Require(gameObject());
}

bool Button::IsInteractable() const {
    if (!interactable_ || !isActiveAndEnabled()) {
        return false;
    }
    // The walk begins at the button's own object, so a group beside the button counts as well. One
    // enabled group that forbids interaction settles it; a nested group cannot allow it again.
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        for (const CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
            if (group->enabled() && !group->interactable()) {
                return false;
            }
        }
    }
    return true;
}

void Button::Bind(Component& target, std::string operation) {
    bindings_.emplace_back(Handle<Component>(target), std::move(operation));
}

Graphic* Button::targetGraphic() const {
    if (Graphic* chosen = targetGraphic_.get()) {
        return chosen;
    }
    return GetComponent<Graphic>();
}

void Button::SetTargetGraphic(Graphic* graphic) {
    // Null drops the choice, and targetGraphic() then falls back to the graphic on this object.
    targetGraphic_ = graphic;
    if (graphic != nullptr) {
        graphic->tintedBy_ = this;
    }
}

ButtonState Button::State() const {
    if (!IsInteractable()) {
        return ButtonState::Disabled;
    }
    const Ui& ui = System<Ui>();
    // Both must hold: with the pointer moved off during a press the button shows Normal, though
    // the Ui still names it as pressed.
    if (ui.PressedButton() == this && ui.PressedButtonUnderPointer()) {
        return ButtonState::Pressed;
    }
    return ButtonState::Normal;
}

const Vec4& Button::Tint() const {
    switch (State()) {
        case ButtonState::Pressed:
            return pressedColor_;
        case ButtonState::Disabled:
            return disabledColor_;
        case ButtonState::Normal:
            break;
    }
    return normalColor_;
}

void Button::Click() {
    Log& log = scene().log();
    // Raised before the bindings are copied, so a binding added by a handler already runs in this
    // click.
    Guarded(
        log, [this] { return CallSite("onClick"); }, [this] { onClick.Raise(); });
    // Copied: an operation may bind more, or destroy this button's object.
    const auto bindings = bindings_;
    for (const auto& binding : bindings) {
        const Handle<Component>& target = binding.first;
        const std::string& operation = binding.second;
        if (!target) {
            continue;
        }
        bool called = false;
        Guarded(
            log,
            [&] {
                return target->CallSite(operation) + " (clicked on '" + gameObject().name() + "')";
            },
            [&] { called = target->CallOperation(operation, Call(operation)); });
        // A false result alone does not prove the name unknown, so HasOperation is asked too. The
        // target is tested again first, because the operation may have destroyed it.
        if (!called && target && !target->HasOperation(operation)) {
            scene().log().Warning("Button '" + gameObject().name() + "': " + target->TypeName() +
                                  " on '" + target->gameObject().name() + "' has no operation '" +
                                  operation + "'");
        }
    }
}

}  // namespace platform
