#pragma once

#include <vector>

#include "level/LevelData.h"

class ActionFieldHostage;

namespace platform {
class GameObject;
class Image;
class JsonReader;
class Scene;
}  // namespace platform

namespace level {

class Places;

// `hostages`: each with its place, the stand that frees it and its reward.
[[nodiscard]] std::vector<HostageData> ReadHostages(const platform::JsonReader& reader,
                                                    const Places& places);

// The parts of one hostage, for the dump, the autopilot and tests. Gone once released.
struct Hostage {
    platform::GameObject* root = nullptr;
    ActionFieldHostage* field = nullptr;
    platform::Image* ring = nullptr;
};

// Every hostage of the level, each freed by a stand on its field and rewarded in banknotes.
std::vector<Hostage> BuildHostages(platform::Scene& scene, const LevelData& level);

}  // namespace level
