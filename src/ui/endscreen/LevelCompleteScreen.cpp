/*
 * Turns each activation of the end screen into a Shown event.
 */
#include "ui/endscreen/LevelCompleteScreen.h"

namespace Scripts::UI {

void LevelCompleteScreen::OnActivate() {
    Shown.Raise();
}

}  // namespace Scripts::UI
