#include "monsters/AI/StateMachine.h"

#include "monsters/AI/States/AttackPlayerState.h"
#include "monsters/AI/States/ChaseState.h"
#include "monsters/AI/States/DeathState.h"
#include "monsters/AI/States/MoveToBaseState.h"
#include "platform/scene/GameObject.h"

namespace Scripts::Monster::AI {

void StateMachine::OnCreate() {
    _states[typeid(States::ChaseState)] = ChaseState;
    _states[typeid(States::AttackPlayerState)] = attackPlayerState;
    _states[typeid(States::MoveToBaseState)] = MoveToBaseState;
    _states[typeid(States::DeathState)] = DeathState;
}

void StateMachine::OnStart() {
    // A death reported before the first frame has already entered its state.
    if (!_entered) {
        _entered = true;
        EnterTo(Current.get());
    }
}

void StateMachine::Enter(std::type_index state) {
    if (_entered) {
        ExitFrom(Current.get());
    } else if (State* initial = Current.get()) {
        // Never entered, so nothing to exit; its object just must not run on its own.
        initial->gameObject().SetActive(false);
    }
    const auto found = _states.find(state);
    State* next = found != _states.end() ? found->second.get() : nullptr;
    _entered = true;
    EnterTo(next);
    Current = next;
}

void StateMachine::ExitFrom(State* state) {
    if (state == nullptr) {
        return;
    }
    state->Exit();
    state->gameObject().SetActive(false);
}

void StateMachine::EnterTo(State* state) {
    if (state == nullptr) {
        return;
    }
    state->Enter();
    state->gameObject().SetActive(true);
}

}  // namespace Scripts::Monster::AI
