/*
 * Listens to the item's Picked event while active and plays the effect each time it is raised.
 */
#include "loot/DisableParticlesWhenPicked.h"

#include "loot/LootItem.h"
#include "platform/effects/ParticleEffect.h"

namespace Scripts::Loot {

void DisableParticlesWhenPicked::OnActivate() {
    if (_loot) {
        _picked = _loot->Picked.Subscribe([this] {
            // Checked at the event, since the effect may have gone after subscribing.
            if (_pickUpVfx) {
                _pickUpVfx->Play();
            }
        });
    }
}

void DisableParticlesWhenPicked::OnDeactivate() {
    _picked.Unsubscribe();
}

}  // namespace Scripts::Loot
