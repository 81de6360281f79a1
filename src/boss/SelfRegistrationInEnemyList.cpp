/*
 * Ties the registry entry to the object's lifetime, so that the list is not left holding a
 * destroyed object.
 */
#include "boss/SelfRegistrationInEnemyList.h"

#include "core/EnemysHolder.h"

namespace Scripts::Boss {

void SelfRegistrationInEnemyList::OnStart() {
    Scripts::Infrastructure::EnemysHolder::Enemys().AddEnemy(gameObject());
}

void SelfRegistrationInEnemyList::OnDestroy() {
    Scripts::Infrastructure::EnemysHolder::Enemys().RemoveEnemy(gameObject());
}

}  // namespace Scripts::Boss
