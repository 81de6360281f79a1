#pragma once

#include "platform/scene/Component.h"

class PlayerData;

// A marked spot on the ground that acts while the figure stands on it. The field's
// ActionFieldTrigger reports the figure coming and going; the derived field decides what happens.
class ActionField : public platform::Component {
public:
    // The figure has entered the field; `player` is its wallet.
    virtual void PlayerInTrigger(PlayerData& player) = 0;
    // The figure has left the field.
    virtual void PlayerOutTrigger() = 0;
};
