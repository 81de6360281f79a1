/*
 * Gives tutorial stages one way to put up and take down their caption and arrow; a stage whose
 * handle for either is empty goes without that part.
 */
#include "tutorial/TutorialStage.h"

#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialUI.h"

namespace Scripts::Tutorial {

void TutorialStage::ShowGuidance(const std::string& caption, const platform::Vec3& target,
                                 bool onlyDirection) {
    if (TutorialUI) {
        TutorialUI->Show(caption);
    }
    if (Arrow) {
        Arrow->Mark(target, onlyDirection);
    }
}

void TutorialStage::HideGuidance() {
    if (Arrow) {
        Arrow->Hide();
    }
    if (TutorialUI) {
        TutorialUI->Hide();
    }
}

}  // namespace Scripts::Tutorial
