#pragma once

#include "platform/scene/Component.h"

namespace Scripts::Monster::AI {

// One state of a monster's (or the boss's) machine. It lives on a child object of its own, which
// is active only while the state is current. Only the machine calls Enter and Exit.
class State : public platform::Component {
public:
    // when the state becomes current, before its object is activated
    virtual void Enter() = 0;
    // when it stops being current, before its object is deactivated
    virtual void Exit() = 0;
};

}  // namespace Scripts::Monster::AI
