/*
 * Filters what enters the volume down to the figure's body, then sets the shared zone state and
 * adjusts the components found on the entering object.
 */
#include "player/ShootAreaTrigger.h"

#include "core/GameState.h"
#include "loot/AbsorbMoney.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "player/Player.h"
#include "weapons/ShootSystem.h"

namespace Scripts::Infrastructure {

void ShootAreaTrigger::OnTriggerEnter(platform::Collider& other) {
    // The figure's body only: its pick-up sphere entering first must not count as a visit.
    platform::GameObject& object = other.gameObject();
    // The cast checks which collider entered, as one object can carry several; the Player lookup
    // then rules out other objects that have a controller.
    if (dynamic_cast<platform::CharacterController*>(&other) == nullptr ||
        object.GetComponent<Scripts::Characters::Player>() == nullptr) {
        return;
    }
    GameState::State().SetIsSafe(_isSafe);
    // Firing is the inverse of safety: a safe volume disables it, an unsafe one enables it. An
    // object without the component is skipped.
    if (auto* shootSystem = object.GetComponent<Scripts::Weapons::ShootSystem>()) {
        shootSystem->SetEnabled(!_isSafe);
    }
    if (_isSafe) {
        if (auto* absorbMoney = object.GetComponent<Scripts::Loot::AbsorbMoney>()) {
            absorbMoney->Absorb();
        }
    }
}

}  // namespace Scripts::Infrastructure
