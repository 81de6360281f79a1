/*
 * Switches the caption's canvas on and off and keeps the panel on the anchors for the screen's
 * shape, fitting it on each show and again when the late update finds that shape changed.
 */
#include "tutorial/TutorialUI.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace Scripts::Tutorial {

void TutorialUI::Show(const std::string& description) {
    if (_canvas) {
        _canvas->SetActive(true);
    }
    if (_label) {
        _label->SetText(description);
    }
    Fit();
}

void TutorialUI::Hide() {
    if (_canvas) {
        _canvas->SetActive(false);
    }
}

void TutorialUI::OnLateUpdate() {
    const platform::Rect& area = System<platform::Ui>().SafeAreaRect();
    // Only a switch between tall and wide needs a refit, since anchors are fractions; a square
    // area counts as wide.
    if (!_fitted || (area.height > area.width) != _tall) {
        Fit();
    }
}

void TutorialUI::Fit() {
    if (!_panel) {
        return;
    }
    const platform::Rect& area = System<platform::Ui>().SafeAreaRect();
    _tall = area.height > area.width;
    _fitted = true;
    const Anchors& anchors = _tall ? Tall : Wide;
    _panel->SetAnchors(anchors.min, anchors.max);
}

}  // namespace Scripts::Tutorial
