/*
 * Listens for a death while active and, on the first one, counts the kill and asks the factory for
 * clones at its own position. The factory is looked up on start, or at the death if that comes
 * earlier.
 */
#include "loot/LootSpawner.h"

#include "characters/Death.h"
#include "core/AllServices.h"
#include "loot/LootFactory.h"

namespace Scripts::Loot {

void LootSpawner::OnStart() {
    _lootFactory = Scripts::Infrastructure::AllServices::Instance().Single<LootFactory>();
}

void LootSpawner::OnActivate() {
    // Switching the object on again gives it a new life, with a new drop.
    _dropped = false;
    _happened = Death->Happened.Subscribe([this](platform::GameObject&) { OnDeath(); });
}

void LootSpawner::OnDeactivate() {
    _happened.Unsubscribe();
}

void LootSpawner::OnDeath() {
    if (_dropped) {
        return;
    }
    _dropped = true;
    if (_lootFactory == nullptr) {
        // killed before its first frame
        _lootFactory = Scripts::Infrastructure::AllServices::Instance().Single<LootFactory>();
    }
    if (_lootFactory == nullptr) {
        return;
    }
    // Counted before the loop, so a full factory costs the loot but not the kill. With Count 3 and
    // room for 2, the third pass breaks.
    _lootFactory->CountKill();
    for (int i = 0; i < Count; ++i) {
        if (!_lootFactory->IsCanSpawn()) {
            break;
        }
        _lootFactory->Spawn(Loot, transform().position());
    }
}

}  // namespace Scripts::Loot
