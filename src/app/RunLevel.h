#pragma once

#include "level/LevelData.h"

namespace app {

struct Options;

// The level a run plays: the --level file, read and checked, or the built-in level. A bad file
// raises platform::InputError naming --level, the file and the JSON path.
[[nodiscard]] level::LevelData RunLevel(const Options& options);

}  // namespace app
