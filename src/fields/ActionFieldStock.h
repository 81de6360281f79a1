#pragma once

#include "fields/ActionField.h"
#include "platform/core/Object.h"
#include "platform/scene/Required.h"

class MineLogic;

// The mine's stock: stepping on it sends the gems the mine has made to the wallet.
class ActionFieldStock : public ActionField {
public:
    // set in the scene
    platform::Required<MineLogic> _mineLogic{"_mineLogic"};

    void PlayerInTrigger(PlayerData& player) override;
    void PlayerOutTrigger() override {}
};
