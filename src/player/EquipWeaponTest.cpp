/*
 * Polls four debug keys each frame and passes a press on to the equipment component.
 */
#include "player/EquipWeaponTest.h"

#include "characters/Equipments.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"

namespace Scripts::Characters {

void EquipWeaponTest::OnUpdate() {
    if (!scene().settings().debugKeys || !_equipments) {
        return;
    }
    const platform::Input& input = scene().input();
    // One key acts per frame, in the order of this chain: Q and X pressed in the same frame equip
    // the pistol, and X is not looked at.
    if (input.GetKeyDown(platform::Key::Q)) {
        _equipments->EquipPistol();
    } else if (input.GetKeyDown(platform::Key::Z)) {
        _equipments->EquipRifle();
    } else if (input.GetKeyDown(platform::Key::E)) {
        _equipments->EquipShotgun();
    } else if (input.GetKeyDown(platform::Key::X)) {
        _equipments->RemoveAll();
    }
}

}  // namespace Scripts::Characters
