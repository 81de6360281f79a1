#pragma once

#include "platform/core/Object.h"
#include "platform/scene/Component.h"

namespace Scripts::Loot {
class AbsorbMoney;
}

namespace Scripts::Monster {

// Debug keys, acting only when the game runs with them switched on: Q takes 5 hit points from
// every actor in the scene (the figure, the monsters, the boss), A starts banking the carried
// money.
class AgentInput : public platform::Component {
public:
    static constexpr int DebugDamage = 5;

    // set in the scene
    platform::Handle<Scripts::Loot::AbsorbMoney> absorbMoney;

protected:
    void OnUpdate() override;
};

}  // namespace Scripts::Monster
