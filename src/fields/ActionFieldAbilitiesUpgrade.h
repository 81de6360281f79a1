#pragma once

#include "fields/ActionField.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
}

// Shows the abilities shop's panel while the figure stands on the field, with no animation and
// no pause, drawn for the present levels.
class ActionFieldAbilitiesUpgrade : public ActionField {
public:
    // set in the scene
    platform::Handle<platform::GameObject> _abilitiesUpgradePanel;

    void PlayerInTrigger(PlayerData& player) override;
    void PlayerOutTrigger() override;
};
