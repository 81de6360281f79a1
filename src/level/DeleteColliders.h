#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/Component.h"

namespace platform {
class Collider;
}

namespace level {

// A level-building helper: strips every collider from its object and all its children, active or
// not, so that a piece of scenery can be dressed with a model that must not block anything.
class DeleteColliders : public platform::Component {
public:
    // the colliders found by the last call
    std::vector<platform::Handle<platform::Collider>> m_colliders;

    // Collects them into m_colliders and destroys each (at the end of the frame, as every
    // destruction); returns how many.
    int DeleteAllCollidersInChildrens();
};

}  // namespace level
