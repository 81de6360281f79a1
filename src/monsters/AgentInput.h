#pragma once

#include "platform/scene/Component.h"

namespace Scripts::Monster {

// Debug keys, acting only when the game runs with them switched on: Q takes 5 hit points from
// every actor in the scene (the figure, the monsters, the boss).
class AgentInput : public platform::Component {
public:
    static constexpr int DebugDamage = 5;

protected:
    void OnUpdate() override;
};

}  // namespace Scripts::Monster
