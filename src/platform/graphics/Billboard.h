#pragma once

#include "platform/scene/Component.h"

namespace platform {

// Marks a world-space canvas (a health bar, a field's label, a sign) to be drawn turned towards
// the camera about its pivot, whatever its object's rotation, so it reads from every side. Only
// the drawing turns: the object's transform, and so the game, never sees the camera.
class Billboard : public Component {
public:
    // Keeps the label upright (turning about the world's up only) instead of facing the camera
    // fully.
    bool upright = false;
};

}  // namespace platform
