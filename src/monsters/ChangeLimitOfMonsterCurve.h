#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

namespace Scripts::Monster {

class MonsterSpawner;

// Sets a spawner's limit from a curve over normalised time, truncated to whole monsters, until
// the duration has passed.
class ChangeLimitOfMonsterCurve : public platform::Component {
public:
    // set in the scene
    platform::Required<MonsterSpawner> _spawner{"_spawner"};
    int _initLimit = 0;               // holds only until the first frame
    float _duration = 0.0f;           // seconds; 0 or less takes the curve's end at once
    platform::AnimationCurve _curve;  // absolute limits over 0..1

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    float _elapsed = 0.0f;
};

}  // namespace Scripts::Monster
