#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

namespace platform {
class Button;
}

namespace Scripts::UI {

// The end-of-level screen's restart button: every tween killed, every registered enemy
// destroyed, the level's scene loaded afresh. What survives a reload (ProcessContext's
// Survivors) plays on; the new level starts at time scale 1 (every scene load does) and with the
// music playing, whatever paused it.
class RestartLevel : public platform::Component {
public:
    // set in the scene
    platform::Required<platform::Button> _restart{"_restart"};

    void Restart();

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    platform::Subscription _clicked;
};

}  // namespace Scripts::UI
