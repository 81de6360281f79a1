#include "monsters/ChangeLimitOfMonsterCurve.h"

#include "monsters/MonsterSpawner.h"
#include "platform/core/Time.h"

namespace Scripts::Monster {

void ChangeLimitOfMonsterCurve::OnStart() {
    _spawner->LimitOfMonster = _initLimit;
}

void ChangeLimitOfMonsterCurve::OnUpdate() {
    _elapsed += scene().time().DeltaTime();
    // A curve without duration is over before it starts: its end value holds.
    const bool instant = !(_duration > 0.0f);
    const float progress = instant ? 1.0f : _elapsed / _duration;
    _spawner->LimitOfMonster = static_cast<int>(_curve.Evaluate(progress));
    if (instant || _elapsed > _duration) {
        SetEnabled(false);
    }
}

}  // namespace Scripts::Monster
