#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

namespace Scripts::Characters {

class PlayerMovement;

// Turns the figure towards the nearest monster within its range outside the base, else along its
// movement.
class PlayerAiming : public platform::Component {
public:
    // set in the scene
    platform::Required<PlayerMovement> _movement{"_movement"};
    float _attackRange = 7.0f;    // world units
    float _rotationSpeed = 0.0f;  // per second; times the frame time gives the turn factor

protected:
    void OnUpdate() override;

private:
    void RotateAlongMovement();
    void RotateToTarget(const platform::Vec3& target);
    void RotateTo(const platform::Vec3& direction);
    [[nodiscard]] platform::Quat SmoothedRotation(const platform::Vec3& direction) const;
};

}  // namespace Scripts::Characters
