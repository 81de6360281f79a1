#pragma once

#include <memory>
#include <vector>

#include "level/LevelData.h"

namespace platform {
class Animator;
class AnimatorController;
class GameObject;
class JsonReader;
class Scene;
}  // namespace platform
namespace Scripts::Infrastructure {
class Gate;
class GateDoors;
}  // namespace Scripts::Infrastructure
namespace Scripts::Monster {
class TargetPoint;
}

namespace level {

class Places;

// `base`: the interior, its wall and gate, the shoot areas and the base points.
[[nodiscard]] BaseData ReadBase(const platform::JsonReader& reader, const Places& places);

// A wall piece beside the gate's opening, and how far from its middle along the wall the
// opening's edge lies, where a post of the gate stands.
struct GatePost {
    platform::GameObject* wall = nullptr;
    float along = 0.0f;
};

// The parts of the built base, for the scene builder, the looks and tests.
struct BuiltBase {
    platform::GameObject* base = nullptr;      // the wall segments and the shoot areas
    std::vector<platform::GameObject*> walls;  // segments and corners, on the Wall layer
    std::vector<GatePost> gatePosts;           // either side of the opening
    platform::GameObject* safeArea = nullptr;
    platform::GameObject* unsafeArea = nullptr;
    Scripts::Infrastructure::Gate* gate = nullptr;
    Scripts::Infrastructure::GateDoors* doors = nullptr;
    platform::Animator* gateAnimator = nullptr;
    std::vector<Scripts::Monster::TargetPoint*> points;
};

// The gate's states: "Closed", "Opening", "Opened", "Closing", driven by the "Open" and "Close"
// triggers.
[[nodiscard]] std::shared_ptr<const platform::AnimatorController> GateAnimatorController();

// The base: its wall segments (the Wall layer) with the gate's opening in the north wall, the gate
// with its trigger volume, animator and two sliding door panels, the safe and unsafe shoot areas,
// and the base points under "Base Points". Call it inside a construction scope.
BuiltBase BuildBase(platform::Scene& scene, const LevelData& level);

}  // namespace level
