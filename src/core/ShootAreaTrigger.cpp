/*
 * Entering the area writes _isSafe to the shared game state and gives the player's shooting the
 * opposite setting, so a safe area turns the gun off.
 */
#include "core/ShootAreaTrigger.h"

#include "core/GameState.h"
#include "loot/AbsorbMoney.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "player/Player.h"
#include "weapons/ShootSystem.h"

namespace Scripts::Infrastructure {

// Objects without a Player component change nothing here; ShootSystem and AbsorbMoney are
// optional.
void ShootAreaTrigger::OnTriggerEnter(platform::Collider& other) {
    platform::GameObject& object = other.gameObject();
    if (object.GetComponent<Scripts::Characters::Player>() == nullptr) {
        return;
    }
    GameState::State().SetIsSafe(_isSafe);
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
