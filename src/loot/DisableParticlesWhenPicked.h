#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

namespace platform {
class ParticleEffect;
}

namespace Scripts::Loot {

class LootItem;

// Plays the item's pick-up effect when a stack takes it.
class DisableParticlesWhenPicked : public platform::Component {
public:
    // set in the scene
    platform::Required<LootItem> _loot{"_loot"};
    platform::Required<platform::ParticleEffect> _pickUpVfx{"_pickUpVfx"};

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    platform::Subscription _picked;
};

}  // namespace Scripts::Loot
