#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"
#include "platform/scene/Transform.h"

namespace platform {
class Animator;
}

namespace Scripts::Infrastructure {

// The gate's sliding door panels. They follow the gate's animator: apart while it plays "Opening"
// or stands "Opened", together otherwise, taking SlideDuration for the whole way. The panels are
// solid only while the gate is shut, so a figure walking up to them is never caught by a door
// still sliding open.
class GateDoors : public platform::Component {
public:
    struct Panel {
        platform::Handle<platform::Transform> transform;
        platform::Vec3 closed{0.0f};  // local positions
        platform::Vec3 open{0.0f};
    };

    // set in the scene
    platform::Required<platform::Animator> Animator{"Animator"};
    std::vector<Panel> Panels;
    float SlideDuration = 0.6f;  // seconds

    // 0 closed, 1 fully open.
    [[nodiscard]] float Openness() const { return _openness; }

protected:
    void OnUpdate() override;

private:
    void Place();

    float _openness = 0.0f;
};

}  // namespace Scripts::Infrastructure
