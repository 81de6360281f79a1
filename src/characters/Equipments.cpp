/*
 * Each equip hides all three models, shows its own, records the gun's number and sets the pose, so
 * one model at most is visible.
 */
#include "characters/Equipments.h"

#include "characters/PlayerAnimator.h"

namespace Scripts::Characters {

namespace {
void Show(const platform::Required<platform::GameObject>& model, bool shown) {
    model->SetActive(shown);
}
}  // namespace

void Equipments::DisableAll() {
    Show(_pistol, false);
    Show(_shotgun, false);
    Show(_rifle, false);
}

void Equipments::EquipPistol() {
    DisableAll();
    Show(_pistol, true);
    _current = 0;
    _animator->EquipPistol();
}

void Equipments::EquipShotgun() {
    DisableAll();
    Show(_shotgun, true);
    _current = 1;
    // The shotgun and the rifle share the long-gun pose.
    _animator->EquipRifle();
}

void Equipments::EquipRifle() {
    DisableAll();
    Show(_rifle, true);
    _current = 2;
    _animator->EquipRifle();
}

// _current is left alone: after EquipShotgun and RemoveAll it is still 1, and EquipCurrent brings
// the shotgun back.
void Equipments::RemoveAll() {
    DisableAll();
    _animator->RemoveWeapon();
}

void Equipments::EquipCurrent() {
    DisableAll();
    // Going through the equip methods restores the pose along with the model.
    switch (_current) {
        case 0:
            EquipPistol();
            break;
        case 1:
            EquipShotgun();
            break;
        case 2:
            EquipRifle();
            break;
        default:
            break;
    }
}

}  // namespace Scripts::Characters
