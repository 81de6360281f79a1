#pragma once

#include "platform/scene/Component.h"

namespace Scripts::Boss {

// Puts its object in the enemy registry before its first frame, so that the figure and the
// turrets aim at it, and takes it out when it is destroyed.
class SelfRegistrationInEnemyList : public platform::Component {
protected:
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace Scripts::Boss
