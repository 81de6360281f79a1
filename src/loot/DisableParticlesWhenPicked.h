#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"

namespace platform {
class ParticleEffect;
}

namespace Scripts::Loot {

class LootItem;

// Plays the item's pick-up effect when a stack takes it.
class DisableParticlesWhenPicked : public platform::Component {
public:
    // set in the scene
    platform::Handle<LootItem> _loot;
    platform::Handle<platform::ParticleEffect> _pickUpVfx;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    platform::Subscription _picked;
};

}  // namespace Scripts::Loot
