#pragma once

#include "fields/ActionField.h"
#include "platform/core/Object.h"

class MineLogic;

// The mine's stock: stepping on it sends the gems the mine has made to the wallet.
class ActionFieldStock : public ActionField {
public:
    // set in the scene
    platform::Handle<MineLogic> _mineLogic;

    void PlayerInTrigger(PlayerData& player) override;
    void PlayerOutTrigger() override {}
};
