#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// Fits its object's rectangle to the device's safe area (the screen minus a phone's notch and
// rounded corners), whatever its anchors say, for the present screen and safe area. Only on
// screen-space canvases; on a world-space one the rectangle keeps its own layout.
class SafeArea : public Component {
public:
    SafeArea() { RectTransform::Require(gameObject()); }
};

}  // namespace platform
