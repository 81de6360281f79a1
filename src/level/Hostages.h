#pragma once

#include <vector>

#include "level/LevelData.h"

class ActionFieldHostage;

namespace platform {
class GameObject;
class Image;
class Scene;
}  // namespace platform

namespace level {

// The parts of one hostage, for the dump, the autopilot and tests. Gone once released.
struct Hostage {
    platform::GameObject* root = nullptr;
    ActionFieldHostage* field = nullptr;
    platform::Image* ring = nullptr;
};

// Every hostage of the level, each freed by a stand on its field and rewarded in banknotes.
std::vector<Hostage> BuildHostages(platform::Scene& scene, const LevelData& level);

}  // namespace level
