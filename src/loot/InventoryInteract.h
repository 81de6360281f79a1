#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

namespace platform {
class Collider;
}

namespace Scripts::Loot {

class Inventory;

// The figure's pick-up zone: outside the base, loot that enters it goes onto the stack when the
// stack can take it. Only entering counts: an item already inside is not looked at again. Sits
// on the zone's own object, so the zone's contacts reach it and the figure's body's do not.
class InventoryInteract : public platform::Component {
public:
    // set in the scene
    platform::Required<Scripts::Loot::Inventory> Inventory{"Inventory"};
    platform::Required<platform::Collider> Zone{"Zone"};

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    // The zone is on outside the base only.
    void FollowZoneState();

    platform::Subscription _stateChanged;
};

}  // namespace Scripts::Loot
