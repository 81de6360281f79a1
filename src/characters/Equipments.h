#pragma once

#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Required.h"

namespace Scripts::Characters {

class PlayerAnimator;

// Shows one of the three gun models in the figure's hands and picks the matching pose.
class Equipments : public platform::Component {
public:
    // set in the scene
    platform::Required<PlayerAnimator> _animator{"_animator"};
    platform::Required<platform::GameObject> _pistol{"_pistol"};
    platform::Required<platform::GameObject> _shotgun{"_shotgun"};
    platform::Required<platform::GameObject> _rifle{"_rifle"};

    void EquipPistol();
    void EquipShotgun();
    void EquipRifle();
    // Hides every model and takes the empty-handed pose; the current gun is remembered.
    void RemoveAll();
    // Shows the remembered gun again.
    void EquipCurrent();

    // 0 pistol, 1 shotgun, 2 rifle
    [[nodiscard]] int Current() const { return _current; }

private:
    void DisableAll();

    int _current = 0;
};

}  // namespace Scripts::Characters
