#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Template.h"

namespace Scripts::Weapons {

// A bullet's damage; its first trigger contact ends it with an impact effect.
class Bullet : public platform::Component {
public:
    int Force = 1;
    platform::Template DeadVfx;  // the impact effect

protected:
    void OnTriggerEnter(platform::Collider& other) override;
};

// On a target that bullets hurt: a bullet's touch becomes damage on the target's health.
class BulletHandler : public platform::Component {
protected:
    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace Scripts::Weapons
