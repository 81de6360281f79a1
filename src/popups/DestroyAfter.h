#pragma once

#include "platform/scene/Component.h"

namespace Scripts::UI {

// Removes its object TimeInSeconds (scaled) after its first frame.
class DestroyAfter : public platform::Component {
public:
    // set in the template: seconds, >= 0
    float TimeInSeconds = 0.0f;

protected:
    void OnStart() override;
};

}  // namespace Scripts::UI
