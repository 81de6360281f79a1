#pragma once

#include <memory>
#include <vector>

namespace platform {
class Animator;
class AnimatorController;
class GameObject;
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

struct LevelData;

// The parts of the built base, for the scene builder and for tests.
struct BuiltBase {
    platform::GameObject* base = nullptr;  // the wall segments and the shoot areas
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
