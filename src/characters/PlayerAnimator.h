#pragma once

#include "platform/animation/Animator.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

namespace platform {
class CharacterController;
}

namespace Scripts::Characters {

// Feeds the figure's animator: the movement blend from the controller's velocity, and which of
// the three pose layers (pistol, long gun, empty hands) is active.
class PlayerAnimator : public platform::Component {
public:
    static constexpr const char* PistolLayer = "Pistol Layer";
    static constexpr const char* RifleLayer = "Rifle Layer";
    static constexpr const char* WithoutWeaponLayer = "Without Weapon Layer";

    // set in the scene
    platform::Required<platform::Animator> _animator{"_animator"};
    platform::Required<platform::CharacterController> _character{"_character"};

    void EquipPistol();
    void EquipRifle();
    void RemoveWeapon();
    // Empty-handed pose, then the death animation.
    void Die();
    // Empty-handed pose, then back to life.
    void Revive();

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Equip(int layerIndex);
    void UnquipAll();
    void AnimateVelocity();

    int _pistolLayerIndex = -1;
    int _rifleLayerIndex = -1;
    int _withoutWeaponLayerIndex = -1;

    static constexpr int VelocityX = platform::Animator::StringToHash("Velocity X");
    static constexpr int VelocityZ = platform::Animator::StringToHash("Velocity Z");
    static constexpr int MovementSpeed = platform::Animator::StringToHash("Movement Speed");
    static constexpr int DieTrigger = platform::Animator::StringToHash("Die");
    static constexpr int ReviveTrigger = platform::Animator::StringToHash("Revive");
};

}  // namespace Scripts::Characters
