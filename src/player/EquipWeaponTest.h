#pragma once

#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

namespace Scripts::Characters {

class Equipments;

// Keys for trying the gun models: Q pistol, Z rifle, E shotgun, X none. They act only when the
// game runs with debug keys, so a player's Q does nothing.
class EquipWeaponTest : public platform::Component {
public:
    // set in the scene
    platform::Required<Equipments> _equipments{"_equipments"};

protected:
    void OnUpdate() override;
};

}  // namespace Scripts::Characters
