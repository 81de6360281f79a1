#pragma once

#include "level/LevelData.h"

namespace platform {
class JsonReader;
}

namespace level {

class Places;

// `chests`: read and checked; the game has no chests yet, so nothing is built from it.
[[nodiscard]] ChestsData ReadChests(const platform::JsonReader& reader, const Places& places);

}  // namespace level
