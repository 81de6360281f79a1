#pragma once

#include "platform/scene/Component.h"

namespace Scripts::Boss {

// Marks the landing marker's object; its look (a ring of Radius on the ground) is the level's.
class AttackZoneView : public platform::Component {
public:
    // set in the scene: units; nothing reads it but the marker's look
    float Radius = 2.0f;
};

}  // namespace Scripts::Boss
