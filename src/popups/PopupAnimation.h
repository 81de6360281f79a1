#pragma once

#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

namespace platform {
class CanvasGroup;
}

namespace Scripts::UI {

// Each time its object is activated (a popup is, when it is cloned): raised StartHeight at once,
// it bounces in over D = DurationInSeconds while rising to the world height Height over 1.5 D,
// and fades out over the last 0.5 D.
class PopupAnimation : public platform::Component {
public:
    // set in the template
    platform::Required<platform::CanvasGroup> PopupCanvas{"PopupCanvas"};
    float StartHeight = 1.0f;        // units
    float Height = 2.0f;             // world height, units
    float DurationInSeconds = 1.0f;  // D, > 0

protected:
    void OnActivate() override;
};

}  // namespace Scripts::UI
