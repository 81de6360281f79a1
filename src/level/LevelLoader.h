#pragma once

#include <string>

#include "level/LevelData.h"

namespace level {

// The level file compiled into the game (data/levels/level1.json), as text.
[[nodiscard]] const std::string& BuiltinLevelText();
// The built-in level, read and checked.
[[nodiscard]] LevelData BuiltinLevel();
// Reads and checks a level file. Anything wrong (unreadable, malformed, a member missing, of the
// wrong type, unknown or impossible) raises platform::InputError naming the file and the JSON
// path: "level.json: /turretFields/2/cost: must be 0 or more, not -5".
[[nodiscard]] LevelData LoadLevelFile(const std::string& path);
// The same for level text; `source` names it in errors.
[[nodiscard]] LevelData ParseLevelText(const std::string& text, const std::string& source);

}  // namespace level
