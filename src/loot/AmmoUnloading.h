#pragma once

#include "platform/core/Object.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

namespace Scripts::Loot {

class Inventory;

// A turret's unloading volume: while the figure stands in it, the ammunition it carries flies
// from the top of its stack onto the turret's storage, one item every 0.1 s. The storage's
// capacity is not a limit: everything carried is moved.
class AmmoUnloading : public platform::Component {
public:
    static constexpr float StepSeconds = 0.1f;  // per item

    // set in the scene
    platform::Required<Scripts::Loot::Inventory> Inventory{"Inventory"};  // the turret's storage

protected:
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerLeave(platform::Collider& other) override;
    void OnDeactivate() override;

private:
    platform::Routine Unloading(platform::Handle<Scripts::Loot::Inventory> stack);
    void StopUnloading();

    platform::RoutineHandle _ammoTaking;
};

}  // namespace Scripts::Loot
