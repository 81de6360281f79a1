#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace Scripts::Loot {

// Holds its transform at one world rotation whatever its parent does: a banknote's face stays
// turned to the camera while the note tumbles or rides a stack.
class AlwaysRotation : public platform::Component {
public:
    // set in the scene
    platform::Vec3 _target{0.0f};  // Euler angles, degrees

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    platform::Quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Scripts::Loot
