#pragma once

#include "level/LevelData.h"

namespace platform {
class JsonReader;
}

namespace level {

// `ads`: read and checked; the game shows no advertisements yet, so nothing is built from it.
[[nodiscard]] AdsData ReadAds(const platform::JsonReader& reader);

}  // namespace level
