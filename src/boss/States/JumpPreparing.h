#pragma once

#include "monsters/AI/State.h"
#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Required.h"

namespace Scripts::Boss {
class BossStateMachine;
class PlayerFeeling;
}  // namespace Scripts::Boss

namespace Scripts::Boss::States {

// Marks the spot where the figure stands and waits TimeForPreparingInSeconds before the leap.
// The spot is fixed on entering: the figure may step out of it meanwhile. It is put on ground the
// boss can walk, so that the walk back from the landing always has a way.
class JumpPreparing : public Scripts::Monster::AI::State {
public:
    // set in the template
    platform::Required<BossStateMachine> StateMachine{"StateMachine"};
    platform::Required<platform::GameObject> AttackZoneView{"AttackZoneView"};  // the marker
    platform::Required<PlayerFeeling> Feeling{"Feeling"};
    float TimeForPreparingInSeconds = 0.0f;

    void Enter() override;
    void Exit() override {}

    [[nodiscard]] const platform::Vec3& JumpPosition() const { return _jumpPosition; }

protected:
    void OnUpdate() override;

private:
    platform::Vec3 _jumpPosition{0.0f};
    float _elapsed = 0.0f;
};

}  // namespace Scripts::Boss::States
