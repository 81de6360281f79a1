#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

namespace Scripts::Characters {

class Equipments;

// Puts the gun away when the zone turns safe and takes it out again when it turns unsafe.
class RemoveWeaponTrigger : public platform::Component {
public:
    // set in the scene
    platform::Required<Equipments> _equipments{"_equipments"};

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    // Follows the zone state as it is: after a restart in the base it may already be safe, and
    // then no change is announced.
    void OnStart() override;

private:
    void OnStateChanged();

    platform::Subscription _stateChanged;
};

}  // namespace Scripts::Characters
