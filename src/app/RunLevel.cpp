/*
 * Chooses the level for a run, with an empty path selecting the built-in one and file errors
 * gaining the option's name.
 */
#include "app/RunLevel.h"

#include "app/NamingOption.h"
#include "app/Options.h"
#include "level/LevelLoader.h"

namespace app {

level::LevelData RunLevel(const Options& options) {
    if (options.levelPath.empty()) {
        return level::BuiltinLevel();
    }
    return NamingOption("--level", [&] { return level::LoadLevelFile(options.levelPath); });
}

}  // namespace app
