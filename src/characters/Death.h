#pragma once

#include "characters/Health.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Required.h"

namespace Scripts::Characters {

// Turns hit points reaching 0 into Happened with the dying object. Every report of 0 raises it
// again, so listeners must expect repeats for the same object.
class Death : public platform::Component {
public:
    // set in the scene
    platform::Required<Scripts::Characters::Health> Health{"Health"};

    platform::Event<Death, platform::GameObject&> Happened;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void OnHealthChanged(int current);

    platform::Subscription _healthChanged;
};

}  // namespace Scripts::Characters
