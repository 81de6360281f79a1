#pragma once

#include "level/LevelData.h"

namespace platform {
class JsonReader;
}

namespace level {

// `chestWindow`: read and checked; the game has no chest window yet, so nothing is built from it.
[[nodiscard]] ChestWindowData ReadChestWindow(const platform::JsonReader& reader);

}  // namespace level
