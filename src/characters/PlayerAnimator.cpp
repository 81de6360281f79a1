/*
 * Each update passes the controller's velocity to the animator, while the equip calls switch pose
 * layers by weight. Layer indices are looked up once on creation, so a pose chosen before that
 * changes no weight.
 */
#include "characters/PlayerAnimator.h"

#include "platform/physics/CharacterController.h"
#include "platform/scene/GameObject.h"

namespace Scripts::Characters {

void PlayerAnimator::OnCreate() {
    _pistolLayerIndex = _animator->GetLayerIndex(PistolLayer);
    _rifleLayerIndex = _animator->GetLayerIndex(RifleLayer);
    _withoutWeaponLayerIndex = _animator->GetLayerIndex(WithoutWeaponLayer);
}

void PlayerAnimator::OnUpdate() {
    AnimateVelocity();
}

void PlayerAnimator::AnimateVelocity() {
    if (!_animator || !_character) {
        return;
    }
    const platform::Vec3& velocity = _character->velocity();
    _animator->SetFloat(MovementSpeed, glm::length(velocity));
    // Turned into the figure's own axes, so the same run blends as forward or sideways depending
    // on where the figure faces.
    const platform::Vec3 local = _character->transform().InverseTransformDirection(velocity);
    _animator->SetFloat(VelocityX, local.x);
    _animator->SetFloat(VelocityZ, local.z);
}

void PlayerAnimator::EquipPistol() {
    Equip(_pistolLayerIndex);
}

void PlayerAnimator::EquipRifle() {
    Equip(_rifleLayerIndex);
}

void PlayerAnimator::RemoveWeapon() {
    Equip(_withoutWeaponLayerIndex);
}

void PlayerAnimator::Die() {
    // The weapon layers go to 0 before the trigger is set, so no gun pose is weighted over the
    // death animation.
    RemoveWeapon();
    _animator->SetTrigger(DieTrigger);
}

void PlayerAnimator::Revive() {
    RemoveWeapon();
    _animator->SetTrigger(ReviveTrigger);
}

void PlayerAnimator::UnquipAll() {
    for (const int layer : {_withoutWeaponLayerIndex, _rifleLayerIndex, _pistolLayerIndex}) {
        if (layer >= 0) {
            _animator->SetLayerWeight(layer, 0.0f);
        }
    }
}

void PlayerAnimator::Equip(int layerIndex) {
    // Clearing first keeps one layer at most at full weight; with a negative index all three stay
    // at 0.
    UnquipAll();
    if (layerIndex >= 0) {
        _animator->SetLayerWeight(layerIndex, 1.0f);
    }
}

}  // namespace Scripts::Characters
