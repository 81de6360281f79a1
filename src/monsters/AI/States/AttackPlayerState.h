#pragma once

#include <memory>

#include "monsters/AI/State.h"
#include "monsters/AI/States/Strike.h"
#include "platform/core/Object.h"
#include "platform/scene/Required.h"

namespace Scripts::Characters {
class Player;
}
namespace Scripts::Monster {
class AgentMoveToTarget;
class Eyes;
class MeleeAttack;
}  // namespace Scripts::Monster

namespace Scripts::Monster::AI {
class StateMachine;
struct MonsterStaticData;
}  // namespace Scripts::Monster::AI

namespace Scripts::Monster::AI::States {

// Stands and strikes the figure on a cooldown, the first strike at once; follows again when the
// figure steps out of reach and turns back to the base when it is dead.
class AttackPlayerState : public State {
public:
    // set in the template
    platform::Required<AI::StateMachine> StateMachine{"StateMachine"};
    platform::Required<AgentMoveToTarget> Agent{"Agent"};
    std::shared_ptr<const MonsterStaticData> Data;
    platform::Required<MeleeAttack> Attack{"Attack"};
    platform::Required<Scripts::Monster::Eyes> Eyes{"Eyes"};

    void Enter() override;
    void Exit() override;

    // seconds gathered since the last strike
    [[nodiscard]] float ElapsedTime() const { return _strike.Elapsed(); }

protected:
    void OnUpdate() override;

private:
    Strike _strike;
    platform::Handle<Scripts::Characters::Player> _player;
};

}  // namespace Scripts::Monster::AI::States
