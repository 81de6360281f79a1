/*
 * Drives the figure's life cycle from its health reports: a value of 0 leads to death, which
 * switches the parts off and blocks input, and a later call to Reborn brings them back. The health
 * subscription is the guard between the two: death drops it and rebirth takes it again, so each
 * life ends at most once. Creation records the position that rebirth returns to.
 */
#include "player/Player.h"

#include <string>

#include "characters/Health.h"
#include "characters/PlayerAnimator.h"
#include "core/AllServices.h"
#include "core/GameState.h"
#include "core/InputService.h"
#include "loot/Inventory.h"
#include "platform/core/Log.h"
#include "platform/core/Saturating.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/GameObject.h"
#include "player/PlayerAiming.h"
#include "player/PlayerMovement.h"
#include "weapons/ShootSystem.h"

namespace Scripts::Characters {

using Scripts::Infrastructure::GameState;

void Player::OnCreate() {
    _health = GetComponent<Health>();
    if (_health) {
        SubscribeToHealth();
    }
    _initialPosition = transform().position();
    // Firing starts off to match the safe state set next; ShootAreaTrigger switches it on in an
    // unsafe volume.
    _shootSystem->SetEnabled(false);
    GameState::State().SetIsSafe(true);
}

void Player::OnStart() {
    _input = Scripts::Infrastructure::AllServices::Instance()
                 .Single<Scripts::Infrastructure::InputService>();
}

void Player::UpgradeHealth(int health) {
    if (!_health) {
        return;
    }
    // Turns true when the sum had to be clamped: with a 32-bit int, 2147483600 + 100 is held at
    // 2147483647.
    bool held = false;
    const int total = platform::SaturatingAdd(_health->Total, health, &held);
    if (held) {
        scene().log().Warning("Player: health total " + std::to_string(_health->Total) + " + " +
                              std::to_string(health) + " is beyond the range of int; held at " +
                              std::to_string(total));
    }
    // Assigned after the warning, whose text still needs the old total.
    _health->Total = total;
}

void Player::SubscribeToHealth() {
    _healthChanged = _health->Changed.Subscribe([this](int current) { OnHealthChange(current); });
}

void Player::OnHealthChange(int current) {
    if (current == 0) {
        OnDeath();
    }
}

void Player::OnDeath() {
    GameState::State().SetIsSafe(true);
    IsDead = true;
    ++_deaths;
    _playerAnimator->Die();
    // Further damage while dead reports 0 again; it must not kill twice.
    _healthChanged.Unsubscribe();
    _shootSystem->SetEnabled(false);
    _inventory->DropAll();
    _character->Move(platform::VecZero);
    _character->SetEnabled(false);
    _playerAiming->SetEnabled(false);
    _playerMovement->SetEnabled(false);
    // The service is looked up in OnStart, so the pointer is null before that.
    if (_input != nullptr) {
        _input->SetIsBlocked(true);
    }
}

void Player::Reborn() {
    _playerAnimator->Revive();
    IsDead = false;
    if (_health) {
        SubscribeToHealth();
        // Death came at a Current of 0, so healing by the whole Total fills it: with a Total of
        // 100, 0 + 100.
        _health->Heal(_health->Total);
    }
    // The controller is still off, so the jump home meets nothing.
    transform().SetPosition(_initialPosition);
    // The shoot system is left off here: death set the state to safe, and firing returns through
    // ShootAreaTrigger.
    _playerAiming->SetEnabled(true);
    _playerMovement->SetEnabled(true);
    _character->SetEnabled(true);
    if (_input != nullptr) {
        _input->SetIsBlocked(false);
    }
}

}  // namespace Scripts::Characters
