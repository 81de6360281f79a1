#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"
#include "platform/scene/Template.h"

namespace platform {
class Transform;
}

namespace Scripts::Loot {

class Inventory;

// The ammunition point: while the figure stands on it, fresh ammunition items fly onto its stack
// until the places free at the start of the visit are filled, evenly over about 2 s whatever the
// capacity. A stack still carrying banknotes waits until they are banked; each visit counts
// afresh, and leaving early keeps what was added.
class ActionAmmoTrigger : public platform::Component {
public:
    static constexpr float FillSeconds = 2.0f;  // to fill an empty stack

    // set in the scene
    platform::Required<platform::Transform> AmmoTakingPoint{
        "AmmoTakingPoint"};  // centre of where items appear
    platform::Required<platform::Template> AmmoPrefab{"AmmoPrefab"};  // a LootItem of kind Ammo
    float SpawnInRadius = 0.5f;  // world units around the point

    platform::Event<ActionAmmoTrigger> StartTaking;
    platform::Event<ActionAmmoTrigger> DoneTaking;

protected:
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerLeave(platform::Collider& other) override;
    void OnDeactivate() override;

private:
    platform::Routine AmmoTaking(platform::Handle<Inventory> stack);
    void StopTaking();

    platform::RoutineHandle _ammoTaking;
};

}  // namespace Scripts::Loot
