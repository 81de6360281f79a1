/*
 * Shows and hides the caption panel; a canvas or label not set in the scene is skipped.
 */
#include "tutorial/TutorialUI.h"

#include "platform/ui/Text.h"

namespace Scripts::Tutorial {

void TutorialUI::Show(const std::string& description) {
    if (_canvas) {
        _canvas->SetActive(true);
    }
    if (_label) {
        _label->SetText(description);
    }
}

void TutorialUI::Hide() {
    if (_canvas) {
        _canvas->SetActive(false);
    }
}

}  // namespace Scripts::Tutorial
