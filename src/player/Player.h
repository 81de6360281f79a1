#pragma once

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

namespace platform {
class CharacterController;
}
namespace Scripts::Infrastructure {
class InputService;
}
namespace Scripts::Loot {
class Inventory;
}
namespace Scripts::Weapons {
class ShootSystem;
}

namespace Scripts::Characters {

class Health;
class PlayerAiming;
class PlayerAnimator;
class PlayerMovement;

// The figure's root component: it knows the figure's parts, records where it starts and runs its
// death and rebirth. Its presence marks the figure for trigger volumes and monsters.
class Player : public platform::Component {
public:
    // set in the scene
    platform::Required<Scripts::Weapons::ShootSystem> _shootSystem{"_shootSystem"};
    platform::Required<Scripts::Loot::Inventory> _inventory{"_inventory"};
    platform::Required<PlayerAnimator> _playerAnimator{"_playerAnimator"};
    platform::Required<platform::CharacterController> _character{"_character"};
    platform::Required<PlayerMovement> _playerMovement{"_playerMovement"};
    platform::Required<PlayerAiming> _playerAiming{"_playerAiming"};

    // true from the moment of death until rebirth
    bool IsDead = false;

    // Raises Total; Current stays, so an upgrade does not heal. A Total beyond the range of int
    // is held at its end, with a warning.
    void UpgradeHealth(int health);
    // Brings the figure back at its start point with full health; the death animation's end
    // calls it through DeathHandler.
    void Reborn();

    [[nodiscard]] const platform::Vec3& InitialPosition() const { return _initialPosition; }
    // How often the figure has died in this scene.
    [[nodiscard]] int Deaths() const { return _deaths; }
    [[nodiscard]] Health* HealthComponent() const { return _health.get(); }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void SubscribeToHealth();
    void OnHealthChange(int current);
    void OnDeath();

    platform::Vec3 _initialPosition{0.0f};
    int _deaths = 0;
    platform::Handle<Health> _health;
    Scripts::Infrastructure::InputService* _input = nullptr;
    platform::Subscription _healthChanged;
};

}  // namespace Scripts::Characters
