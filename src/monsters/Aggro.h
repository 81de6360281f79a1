#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Scripts::Monster {

// A monster's trigger volume for noticing the figure: it passes on who enters, stays in and leaves
// it, as the object of the collider concerned.
class Aggro : public platform::Component {
public:
    platform::Event<Aggro, platform::GameObject&> TriggerEnter;
    platform::Event<Aggro, platform::GameObject&> TriggerExit;
    platform::Event<Aggro, platform::GameObject&> TriggerStay;

protected:
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerStay(platform::Collider& other) override;
    void OnTriggerLeave(platform::Collider& other) override;
};

}  // namespace Scripts::Monster
