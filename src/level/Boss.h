#pragma once

#include "level/LevelData.h"

namespace platform {
class JsonReader;
}

namespace level {

class Places;

// `boss`: read and checked; the game has no boss yet, so nothing is built from it.
[[nodiscard]] BossData ReadBoss(const platform::JsonReader& reader, const Places& places);

}  // namespace level
