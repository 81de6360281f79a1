#pragma once

#include <map>
#include <typeindex>
#include <typeinfo>

#include "monsters/AI/State.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"

namespace Scripts::Monster::AI {

// The mechanics every state machine shares: one state component per child object, only the
// current one active. Entering a state exits the current one first, also when it is the same
// state. A machine lists its states by type on creation (AddState) and enters its initial state
// before its first frame.
class StateMachineBase : public platform::Component {
public:
    // set in the template; Current starts as the initial state
    platform::Handle<State> Current;

    template <class TState>
    void Enter() {
        Enter(std::type_index(typeid(TState)));
    }

protected:
    void OnStart() override;

    template <class TState>
    void AddState(State* state) {
        _states[std::type_index(typeid(TState))] = state;
    }

private:
    void Enter(std::type_index state);
    static void ExitFrom(State* state);
    static void EnterTo(State* state);

    std::map<std::type_index, platform::Handle<State>> _states;
    // Current has had its Enter: before the first frame nothing is current yet.
    bool _entered = false;
};

}  // namespace Scripts::Monster::AI
