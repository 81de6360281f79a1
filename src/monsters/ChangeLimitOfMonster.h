#pragma once

#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

namespace Scripts::Monster {

class MonsterSpawner;

// Holds a spawner's limit at a first value and switches it to a second once, after a delay.
class ChangeLimitOfMonster : public platform::Component {
public:
    // set in the scene
    platform::Required<MonsterSpawner> _spawner{"_spawner"};
    int _initLimit = 0;
    int _targetLimit = 0;
    float _timeForChanging = 0.0f;  // seconds

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    float _elapsedTime = 0.0f;
};

}  // namespace Scripts::Monster
