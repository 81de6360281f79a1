#pragma once

#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Required.h"
#include "platform/scene/Template.h"

namespace Scripts::Infrastructure {
class BasePoints;
}

namespace Scripts::Monster {

class Timer;

// Clones its monster at its spawn point at every end of its cooldown while fewer of its monsters
// are alive than its limit, registers each as an enemy and forgets it at its death. The monsters
// are children of the spawner's object.
class MonsterSpawner : public platform::Component {
public:
    // set in the scene
    platform::Required<platform::Template> Template{"Template"};
    platform::Required<platform::Transform> SpawnPoint{"SpawnPoint"};
    // keep it on this object and playing on creation: only the spawner restarts it
    platform::Required<Timer> SpawnCooldown{"SpawnCooldown"};
    int LimitOfMonster = 10;  // written by the limit components

    // this spawner's monsters presently alive
    [[nodiscard]] int SpawnedMonsters() const { return _spawnedMonsters; }

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnStart() override;

private:
    void OnCooldownDone();
    void SpawnMonster(const platform::Transform& at);
    void OnMonsterDeathHappened(platform::GameObject& monster);

    struct Spawned {
        platform::Handle<platform::GameObject> monster;
        platform::Subscription death;
    };

    int _spawnedMonsters = 0;
    Scripts::Infrastructure::BasePoints* _basePoints = nullptr;
    platform::Subscription _cooldownDone;
    std::vector<Spawned> _monsters;  // alive ones, with their death subscriptions
};

}  // namespace Scripts::Monster
