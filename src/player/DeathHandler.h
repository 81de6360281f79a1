#pragma once

#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

namespace Scripts::Characters {

class Player;

// Sits beside the figure's animator; the death animation's end event calls OnDeath, the figure's
// only way back from death.
class DeathHandler : public platform::Component {
public:
    DeathHandler();

    // set in the scene
    platform::Required<Player> _player{"_player"};

    void OnDeath();
};

}  // namespace Scripts::Characters
