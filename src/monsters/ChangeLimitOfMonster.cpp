/*
 * Writes the first limit at start, then sums frame time until the second is due.
 */
#include "monsters/ChangeLimitOfMonster.h"

#include "monsters/MonsterSpawner.h"
#include "platform/core/Time.h"

namespace Scripts::Monster {

void ChangeLimitOfMonster::OnStart() {
    _spawner->LimitOfMonster = _initLimit;
}

void ChangeLimitOfMonster::OnUpdate() {
    _elapsedTime += scene().time().DeltaTime();
    if (_elapsedTime >= _timeForChanging) {
        _spawner->LimitOfMonster = _targetLimit;
        // Ends the updates, so a limit written by other code afterwards stands.
        SetEnabled(false);
    }
}

}  // namespace Scripts::Monster
