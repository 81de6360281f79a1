/*
 * Switches the shop's panel on when the figure steps on and off when it leaves; an unset panel is
 * skipped.
 */
#include "fields/ActionFieldGunShop.h"

#include "platform/scene/GameObject.h"

void ActionFieldGunShop::PlayerInTrigger(PlayerData& /*player*/) {
    if (_shopWeaponPanel) {
        _shopWeaponPanel->SetActive(true);
    }
}

void ActionFieldGunShop::PlayerOutTrigger() {
    if (_shopWeaponPanel) {
        _shopWeaponPanel->SetActive(false);
    }
}
