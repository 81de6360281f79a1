#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

namespace Scripts::Loot {

class Inventory;

// Ammunition does not travel: every change of the zone state, either way, destroys a carried
// stack that is not money.
class RemoveAmmoInUnsafeZone : public platform::Component {
public:
    // set in the scene
    platform::Required<Scripts::Loot::Inventory> Inventory{"Inventory"};

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void OnZoneChanged();

    platform::Subscription _stateChanged;
};

}  // namespace Scripts::Loot
