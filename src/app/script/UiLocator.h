#pragma once

#include "app/script/Script.h"

namespace platform {
class Ui;
}

namespace app {

// Finds where a script clicks a named UI element: the centre of the first active element of
// that name, if a press there reaches an interactable button on it.
[[nodiscard]] ScriptPlayer::ElementLocator UiLocator(platform::Ui& ui);

}  // namespace app
