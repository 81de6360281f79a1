#pragma once

#include "fields/ActionField.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
}

// Shows the gun shop's panel while the figure stands on the field, with no animation and no
// pause.
class ActionFieldGunShop : public ActionField {
public:
    // set in the scene
    platform::Handle<platform::GameObject> _shopWeaponPanel;

    void PlayerInTrigger(PlayerData& player) override;
    void PlayerOutTrigger() override;
};
