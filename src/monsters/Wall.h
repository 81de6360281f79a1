#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace Scripts::Monster {

// A segment of the base's wall: it shakes when a monster strikes it and always settles back
// exactly where it stood.
class Wall : public platform::Component {
public:
    void TakeDamage();

protected:
    void OnCreate() override;

private:
    void Rest();

    platform::Vec3 _initPosition{0.0f};
    platform::Quat _initRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Scripts::Monster
