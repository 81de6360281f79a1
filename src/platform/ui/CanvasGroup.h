#pragma once

#include "platform/scene/Component.h"

namespace platform {

// Settings shared by a UI subtree: its alpha multiplies into every element under it (and into
// nested groups), and either flag switched off switches it off for the whole subtree. A subtree
// at alpha 0 is neither drawn nor hit.
class CanvasGroup : public Component {
public:
    [[nodiscard]] float alpha() const { return alpha_; }
    void SetAlpha(float alpha);  // clamped to 0..1
    // Buttons under it take clicks.
    [[nodiscard]] bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // Elements under it catch the pointer; when off, the pointer goes through to what is below.
    [[nodiscard]] bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace platform
