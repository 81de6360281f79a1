#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"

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
