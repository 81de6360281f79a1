#pragma once

#include <functional>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"

namespace Scripts::Monster {

class MonsterSpawner;

// Wakes a locked zone's spawners when the zone has been paid off: until then their objects are
// inactive.
class EnemyMonsterUnlock : public platform::Component {
public:
    // Subscribes a listener to the zone's Activated event: the zone field's purchase wires it.
    using ZoneActivated = std::function<platform::Subscription(std::function<void()>)>;

    // set in the scene
    ZoneActivated Zone;
    std::vector<platform::Handle<MonsterSpawner>> Spawners;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void OnZoneActivated();

    platform::Subscription _activated;
};

}  // namespace Scripts::Monster
