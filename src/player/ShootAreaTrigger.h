#pragma once

#include "platform/scene/Component.h"

namespace Scripts::Infrastructure {

// A trigger volume that sets the zone state when the figure enters it: the base's safe volume
// switches the figure's firing off and starts banking its money, the unsafe one at the gate
// switches its firing on. Leaving does nothing; the state is that of the last volume entered.
class ShootAreaTrigger : public platform::Component {
public:
    // set in the scene
    bool _isSafe = true;

protected:
    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace Scripts::Infrastructure
