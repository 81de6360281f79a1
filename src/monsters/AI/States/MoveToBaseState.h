#pragma once

#include <memory>

#include "monsters/AI/State.h"
#include "monsters/AI/States/Strike.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Required.h"

namespace Scripts::Monster {
class Aggro;
class AgentMoveToTarget;
class Eyes;
class MeleeAttack;
class TargetPoint;
}  // namespace Scripts::Monster

namespace Scripts::Monster::AI {
class StateMachine;
struct MonsterStaticData;
}  // namespace Scripts::Monster::AI

namespace Scripts::Monster::AI::States {

// Marches on the least-claimed point around the base and strikes there on a cooldown; turns to
// the chase when the figure is seen outside the base.
class MoveToBaseState : public State {
public:
    // set in the template
    platform::Required<AI::StateMachine> StateMachine{"StateMachine"};
    platform::Required<AgentMoveToTarget> AgentMove{"AgentMove"};
    std::shared_ptr<const MonsterStaticData> Data;
    platform::Required<Scripts::Monster::Aggro> Aggro{"Aggro"};
    platform::Required<MeleeAttack> Attack{"Attack"};
    platform::Required<Eyes> Feeling{"Feeling"};

    void Enter() override;
    void Exit() override;

    // the point claimed on entry, while it exists
    [[nodiscard]] TargetPoint* NearestTarget() const { return _nearestTarget.get(); }
    // seconds gathered towards the next strike at the base; kept across chases
    [[nodiscard]] float ElapsedTime() const { return _strike.Elapsed(); }

protected:
    void OnUpdate() override;
    // A monster destroyed on the march gives its point back.
    void OnDestroy() override;

private:
    void Claim();
    void Release();
    void OnAggroStay(platform::GameObject& object);

    platform::Handle<TargetPoint> _nearestTarget;
    Strike _strike;
    platform::Subscription _aggroStay;
};

}  // namespace Scripts::Monster::AI::States
