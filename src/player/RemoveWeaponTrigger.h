#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"

namespace Scripts::Characters {

class Equipments;

// Puts the gun away when the zone turns safe and takes it out again when it turns unsafe.
class RemoveWeaponTrigger : public platform::Component {
public:
    // set in the scene
    platform::Handle<Equipments> _equipments;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void OnStateChanged();

    platform::Subscription _stateChanged;
};

}  // namespace Scripts::Characters
