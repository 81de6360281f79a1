#pragma once

#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/Component.h"

namespace platform {
class GameObject;
class Input;
}  // namespace platform

class Windows;

namespace Scripts::Analytics {
class IGameAnalytics;
}
namespace Scripts::Monster {
class TargetPoint;
}
namespace Scripts::UI {
class PlayerHUD;
}

namespace Scripts::Infrastructure {

class InputService;

// Fills the service registry when the level's scene is created. The scene builder makes it the
// first component of the scene, so its creation step runs before every other one.
class CompositionRoot : public platform::Component {
public:
    // set in the scene
    platform::Handle<platform::GameObject> _player;
    std::vector<Scripts::Monster::TargetPoint*> _basePoints;
    platform::Handle<Scripts::UI::PlayerHUD> _playerHud;
    // The scene's window service, registered once the windows exist.
    platform::Handle<Windows> _uiRoot;

    static constexpr int LootMaximum = 100;  // factory-made loot and chests alive at once

protected:
    void OnCreate() override;

private:
    // New sinks on every start of the scene, restarts included, in their fixed order.
    static std::shared_ptr<Scripts::Analytics::IGameAnalytics> Analytics();
    // The keyboard-aware service where the game runs with a keyboard, the joystick's elsewhere.
    static std::shared_ptr<Scripts::Infrastructure::InputService> InputService(
        platform::Input& input);
};

}  // namespace Scripts::Infrastructure
