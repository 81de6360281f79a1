#pragma once

#include <vector>

#include "level/LevelData.h"

namespace platform {
class GameObject;
class JsonReader;
class Scene;
}  // namespace platform
namespace Scripts::Characters {
class CameraMover;
}
namespace Scripts::Loot {
class ActionAmmoTrigger;
}
namespace Scripts::Tutorial {
class TutorialArrow;
class TutorialService;
class TutorialStage;
class TutorialUI;
}  // namespace Scripts::Tutorial

namespace level {

struct BuiltBase;
struct Figure;
struct Mine;
struct MonsterStuff;
struct ShopFields;
struct TurretField;

// What the tutorial leads the player to, as the other builders made it.
struct TutorialTargets {
    const Figure* figure = nullptr;
    Scripts::Characters::CameraMover* camera = nullptr;  // its flight starts the tutorial
    platform::GameObject* startMoney = nullptr;
    const std::vector<TurretField>* turretFields = nullptr;
    Scripts::Loot::ActionAmmoTrigger* ammoPoint = nullptr;
    const BuiltBase* base = nullptr;
    const ShopFields* shopFields = nullptr;
    const MonsterStuff* monsters = nullptr;
    const Mine* mine = nullptr;
};

// The parts of the tutorial, for the dump, the autopilot and tests.
struct Tutorial {
    Scripts::Tutorial::TutorialService* service = nullptr;
    Scripts::Tutorial::TutorialArrow* arrow = nullptr;
    Scripts::Tutorial::TutorialUI* caption = nullptr;
    std::vector<Scripts::Tutorial::TutorialStage*> stages;  // in the order they run
};

// `tutorial`: whether the stages hold their features back.
[[nodiscard]] TutorialData ReadTutorial(const platform::JsonReader& reader);

// The tutorial's service on `service` (made before the camera, which starts it), its caption
// panel, its two marks, the nine stages pointing at `targets`, and the run's reporter.
Tutorial BuildTutorial(platform::Scene& scene, Scripts::Tutorial::TutorialService& service,
                       const LevelData& level, const TutorialTargets& targets);

}  // namespace level
