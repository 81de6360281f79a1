/*
 * Shows the upgrade panel while the figure stands on the field and hides it on leaving.
 */
#include "fields/ActionFieldAbilitiesUpgrade.h"

#include "platform/scene/GameObject.h"
#include "ui/windows/AbilitiesUpgradesBehavior.h"

void ActionFieldAbilitiesUpgrade::PlayerInTrigger(PlayerData& /*player*/) {
    if (!_abilitiesUpgradePanel) {
        return;
    }
    _abilitiesUpgradePanel->SetActive(true);
    // The refresh runs on every entry, once the panel is active; a panel without this component is
    // just shown.
    if (auto* shop = _abilitiesUpgradePanel->GetComponent<AbilitiesUpgradesBehavior>()) {
        shop->RefresShowShop();
    }
}

void ActionFieldAbilitiesUpgrade::PlayerOutTrigger() {
    if (_abilitiesUpgradePanel) {
        _abilitiesUpgradePanel->SetActive(false);
    }
}
