/*
 * Listens to the item's Picked event only between activation and deactivation, so an inactive
 * component starts no effect.
 */
#include "loot/DisableParticlesWhenPicked.h"

#include "loot/LootItem.h"
#include "platform/effects/ParticleEffect.h"

namespace Scripts::Loot {

void DisableParticlesWhenPicked::OnActivate() {
    _picked = _loot->Picked.Subscribe([this] { _pickUpVfx->Play(); });
}

void DisableParticlesWhenPicked::OnDeactivate() {
    _picked.Unsubscribe();
}

}  // namespace Scripts::Loot
