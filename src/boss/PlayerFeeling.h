#pragma once

#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Scripts::Boss {

// The boss's sense of the figure.
class PlayerFeeling : public platform::Component {
public:
    // the figure, from the PlayerProvider service before the first frame
    platform::Handle<platform::GameObject> Player;
    // set in the scene: units
    float FeelingDistance = 0.0f;

    // The figure is strictly nearer than FeelingDistance (in three dimensions), present in the
    // scene and alive: a dead figure is nothing to leap at.
    [[nodiscard]] bool IsPlayerNear() const;

protected:
    void OnStart() override;
};

}  // namespace Scripts::Boss
