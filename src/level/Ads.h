#pragma once

#include "level/LevelData.h"

namespace platform {
class JsonReader;
class Scene;
}  // namespace platform

namespace level {

[[nodiscard]] AdsData ReadAds(const platform::JsonReader& reader);

// The advertisement policy and the mediation with its provider and overlay. Both keep their
// first instance through reloads; what a reloaded level builds again removes itself.
void BuildAds(platform::Scene& scene, const AdsData& ads);
// The start-of-game report and the analytics sinks' start-up check.
void BuildAnalytics(platform::Scene& scene);

}  // namespace level
