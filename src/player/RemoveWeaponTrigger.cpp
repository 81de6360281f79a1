/*
 * Mirrors the safe flag of the game state onto the equipment, at every announced change while
 * active and once at start.
 */
#include "player/RemoveWeaponTrigger.h"

#include "characters/Equipments.h"
#include "core/GameState.h"

namespace Scripts::Characters {

using Scripts::Infrastructure::GameState;

void RemoveWeaponTrigger::OnActivate() {
    _stateChanged = GameState::State().Changed.Subscribe([this] { OnStateChanged(); });
}

// Ends the callbacks, so a deactivated component no longer changes the equipment.
void RemoveWeaponTrigger::OnDeactivate() {
    _stateChanged.Unsubscribe();
}

void RemoveWeaponTrigger::OnStart() {
    OnStateChanged();
}

void RemoveWeaponTrigger::OnStateChanged() {
    if (GameState::State().IsSafe()) {
        _equipments->RemoveAll();
    } else {
        _equipments->EquipCurrent();
    }
}

}  // namespace Scripts::Characters
