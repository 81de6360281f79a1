/*
 * Listens to the zone while active and, at its signal, activates the object of each spawner that
 * still exists.
 */
#include "monsters/EnemyMonsterUnlock.h"

#include "monsters/MonsterSpawner.h"
#include "platform/scene/GameObject.h"

namespace Scripts::Monster {

void EnemyMonsterUnlock::OnActivate() {
    // Calling an empty std::function would throw, so an unset Zone is skipped.
    if (Zone) {
        _activated = Zone([this] { OnZoneActivated(); });
    }
}

void EnemyMonsterUnlock::OnDeactivate() {
    _activated.Unsubscribe();
}

void EnemyMonsterUnlock::OnZoneActivated() {
    for (const auto& spawner : Spawners) {
        if (spawner) {
            spawner->gameObject().SetActive(true);
        }
    }
}

}  // namespace Scripts::Monster
