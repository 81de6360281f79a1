#include "monsters/AI/StateMachineBase.h"

#include "platform/scene/GameObject.h"

namespace Scripts::Monster::AI {

void StateMachineBase::OnStart() {
    // A state entered before the first frame (a death reported early) has been entered already.
    if (!_entered) {
        _entered = true;
        EnterTo(Current.get());
    }
}

void StateMachineBase::Enter(std::type_index state) {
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

void StateMachineBase::ExitFrom(State* state) {
    if (state == nullptr) {
        return;
    }
    state->Exit();
    state->gameObject().SetActive(false);
}

void StateMachineBase::EnterTo(State* state) {
    if (state == nullptr) {
        return;
    }
    state->Enter();
    state->gameObject().SetActive(true);
}

}  // namespace Scripts::Monster::AI
