#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

namespace Scripts::Characters {
class Death;
}

namespace Scripts::Monster {

namespace AI {
class StateMachine;
}

// Sends the monster's machine into its death state on every death report, repeated ones too.
class MonsterDeath : public platform::Component {
public:
    // set in the template
    platform::Required<Scripts::Characters::Death> Death{"Death"};
    platform::Required<AI::StateMachine> StateMachine{"StateMachine"};

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void OnDeathHappened();

    platform::Subscription _happened;
};

}  // namespace Scripts::Monster
