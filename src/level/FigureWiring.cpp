/*
 * Checks the references between the parts of a built Figure and throws at the first one left
 * unset, with a message that names the type and the field. It only reads, and it tests that a
 * reference is set, not that it points to the right part. The list is kept by hand, so a new
 * reference is covered once a line for it is added here. CheckFigureWiring leads the pass and
 * hands guns, unkept components and the loot parts to the helpers above it.
 */
#include "level/FigureWiring.h"

#include <string>

#include "core/PlayerData.h"
#include "level/Figure.h"
#include "loot/AbsorbMoney.h"
#include "loot/Inventory.h"
#include "loot/InventoryInteract.h"
#include "loot/InventoryMaxMessageUI.h"
#include "loot/RemoveAmmoInUnsafeZone.h"
#include "platform/core/Errors.h"
#include "platform/scene/GameObject.h"
#include "player/BaseRegen.h"
#include "player/DeathHandler.h"
#include "player/Equipments.h"
#include "player/Player.h"
#include "player/PlayerAiming.h"
#include "player/PlayerAnimator.h"
#include "player/PlayerMovement.h"
#include "player/RemoveWeaponTrigger.h"
#include "ui/hud/HealthBar.h"
#include "weapons/ShootSystem.h"
#include "weapons/Shotgun.h"
#include "weapons/Smg.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponHolder.h"

namespace level {

namespace {

using platform::MissingReference;
using platform::Required;

// A gun and the model it fires from, named by the gun's type.
void CheckGun(const Scripts::Weapons::Weapon& weapon, const std::string& type) {
    if (!weapon._bulletPrototype) {
        throw MissingReference(type + "._bulletPrototype is not set");
    }
    // Prefix for the references one level deeper, so a shotgun model without its Gun is reported
    // under "Shotgun._weaponHolder". The holder itself is checked first because the next three
    // checks read through it.
    const std::string holder = type + "._weaponHolder";
    const auto& model = Required(weapon._weaponHolder, type.c_str(), "_weaponHolder");
    Required(model.Gun, holder.c_str(), "Gun");
    Required(model._fireParticles, holder.c_str(), "_fireParticles");
    Required(model._shellParticles, holder.c_str(), "_shellParticles");
}

// A part the builder adds without keeping it in the Figure.
template <class T>
const T& Part(const platform::GameObject& object, const char* type) {
    // A component that is absent gets its own message, apart from a field that is unset on a
    // present one, so callers can read the result without a null test.
    const T* part = object.GetComponent<T>();
    if (part == nullptr) {
        throw MissingReference(std::string(type) + " is not on '" + object.name() + "'");
    }
    return *part;
}

// The stack's companions: pick-up zone, banking, ammunition remover, full sign, health bar.
void CheckCarrying(const Figure& figure) {
    using namespace Scripts::Loot;
    // Four parts here hold their own pointer to the inventory, and two hold one to the health.
    // Setting one does not set the others, so each is checked separately.
    Required(figure.interact->Inventory, "InventoryInteract", "Inventory");
    Required(figure.interact->Zone, "InventoryInteract", "Zone");
    Required(figure.absorbMoney->Inventory, "AbsorbMoney", "Inventory");
    Required(figure.absorbMoney->PlayerData, "AbsorbMoney", "PlayerData");
    Required(figure.absorbMoney->Health, "AbsorbMoney", "Health");
    Required(figure.removeAmmo->Inventory, "RemoveAmmoInUnsafeZone", "Inventory");
    Required(figure.fullSign->_inventory, "InventoryMaxMessageUI", "_inventory");
    Required(figure.fullSign->_message, "InventoryMaxMessageUI", "_message");
    Required(figure.healthBar->Health, "HealthBar", "Health");
}

}  // namespace

// The pointers in Figure itself are dereferenced without a test, so they must all be filled before
// this call.
void CheckFigureWiring(const Figure& figure) {
    using namespace Scripts::Characters;
    using namespace Scripts::Weapons;

    Required(figure.inventory->Container, "Inventory", "Container");
    Required(figure.movement->_character, "PlayerMovement", "_character");
    Required(figure.aiming->_movement, "PlayerAiming", "_movement");

    // The pistol is a plain Weapon, so its messages begin with "Weapon"; the other two guns are
    // checked through that same base.
    CheckGun(*figure.pistol, "Weapon");
    CheckGun(*figure.shotgun, "Shotgun");
    CheckGun(*figure.smg, "Smg");

    Required(figure.playerAnimator->_animator, "PlayerAnimator", "_animator");
    Required(figure.playerAnimator->_character, "PlayerAnimator", "_character");
    Required(figure.equipments->_animator, "Equipments", "_animator");
    Required(figure.equipments->_pistol, "Equipments", "_pistol");
    Required(figure.equipments->_shotgun, "Equipments", "_shotgun");
    Required(figure.equipments->_rifle, "Equipments", "_rifle");

    const ShootSystem& shoot = *figure.shootSystem;
    // Messages use the field names of the class concerned, and these differ: Equipments has
    // _pistol, _shotgun and _rifle, this class _rifle, _shotgun and _smg. A "_rifle" in one need
    // not be the same gun in the other.
    Required(shoot._rifle, "ShootSystem", "_rifle");
    Required(shoot._shotgun, "ShootSystem", "_shotgun");
    Required(shoot._smg, "ShootSystem", "_smg");
    Required(shoot._playerData, "ShootSystem", "_playerData");
    Required(shoot._equipments, "ShootSystem", "_equipments");

    Required(Part<RemoveWeaponTrigger>(*figure.root, "RemoveWeaponTrigger")._equipments,
             "RemoveWeaponTrigger", "_equipments");
    Required(figure.regen->PlayerHealth, "BaseRegen", "PlayerHealth");
    Required(figure.regen->ParticleSystem, "BaseRegen", "ParticleSystem");

    const Player& player = *figure.player;
    Required(player._shootSystem, "Player", "_shootSystem");
    Required(player._inventory, "Player", "_inventory");
    Required(player._playerAnimator, "Player", "_playerAnimator");
    Required(player._character, "Player", "_character");
    Required(player._playerMovement, "Player", "_playerMovement");
    Required(player._playerAiming, "Player", "_playerAiming");

    // These references close a circle: Player refers to ShootSystem, that to PlayerData, and that
    // back to Player. No creation order could satisfy all of them at once, so the check has to
    // wait until the wiring is complete.
    const PlayerData& data = *figure.data;
    Required(data._rifleWeapon, "PlayerData", "_rifleWeapon");
    Required(data._shotgunWeapon, "PlayerData", "_shotgunWeapon");
    Required(data._automateRifleWeapon, "PlayerData", "_automateRifleWeapon");
    Required(data._inventory, "PlayerData", "_inventory");
    Required(data._player, "PlayerData", "_player");
    Required(data._movement, "PlayerData", "_movement");

    // This component is looked up on the model, while RemoveWeaponTrigger is looked up on the
    // root; moving either to another object makes Part throw.
    Required(Part<DeathHandler>(*figure.model, "DeathHandler")._player, "DeathHandler", "_player");
    CheckCarrying(figure);
}

}  // namespace level
