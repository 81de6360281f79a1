#pragma once

#include <map>
#include <typeindex>
#include <typeinfo>

#include "monsters/AI/State.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

namespace Scripts::Monster::AI {

namespace States {
class AttackPlayerState;
class ChaseState;
class DeathState;
class MoveToBaseState;
}  // namespace States

// A monster's finite-state machine: one state component per child object, only the current one
// active. Entering a state exits the current one first, also when it is the same state.
class StateMachine : public platform::Component {
public:
    // set in the template; Current starts as the initial state
    platform::Handle<State> Current;
    platform::Required<States::ChaseState> ChaseState{"ChaseState"};
    platform::Required<States::AttackPlayerState> attackPlayerState{"attackPlayerState"};
    platform::Required<States::MoveToBaseState> MoveToBaseState{"MoveToBaseState"};
    platform::Required<States::DeathState> DeathState{"DeathState"};

    template <class TState>
    void Enter() {
        Enter(std::type_index(typeid(TState)));
    }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void Enter(std::type_index state);
    static void ExitFrom(State* state);
    static void EnterTo(State* state);

    std::map<std::type_index, platform::Handle<State>> _states;
    // Current has had its Enter: before the first frame nothing is current yet.
    bool _entered = false;
};

}  // namespace Scripts::Monster::AI
