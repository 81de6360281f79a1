#pragma once

#include <vector>

#include "core/IService.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
class Scene;
class Template;
}  // namespace platform

namespace Scripts::Loot {

// Makes the loot and chests of the level and counts those alive against a fixed maximum, so
// that a long fight cannot bury the map in banknotes. A place comes back when its object is
// released (banked, or a chest closed), or once it is gone some other way. The count is the
// list of what it made, so the two cannot drift apart.
class LootFactory : public Scripts::Infrastructure::IService {
public:
    // maximum: factory-made objects alive at once, >= 0
    LootFactory(platform::Scene& scene, int maximum);

    [[nodiscard]] bool IsCanSpawn() const { return Spawned() < _maximum; }
    // A clone of the template at `at` with no rotation, or null (and nothing made) when full.
    platform::GameObject* Spawn(const platform::Template& source, const platform::Vec3& at);
    // Gives the object's place back, if the factory made it, raises ObjectReleased and destroys
    // it. Objects made elsewhere (the start money, ammunition, rewards) are destroyed without
    // touching the count, so it never falls below the factory-made objects still alive.
    void Release(platform::GameObject& item);

    [[nodiscard]] int Maximum() const { return _maximum; }
    // Factory-made objects alive and not released.
    [[nodiscard]] int Spawned() const;
    // Whether this object came from the factory and has not been released.
    [[nodiscard]] bool IsFactoryMade(const platform::GameObject& item) const;

    // A monster's death reported by its loot spawner, for the run's counters.
    void CountKill() { ++_monstersKilled; }
    [[nodiscard]] int MonstersKilled() const { return _monstersKilled; }

    platform::Event<LootFactory, platform::GameObject&> ObjectReleased;

private:
    platform::Scene& _scene;
    const int _maximum;
    int _monstersKilled = 0;
    // made and not yet released; an entry reads empty once its object is gone
    std::vector<platform::Handle<platform::GameObject>> _made;
};

}  // namespace Scripts::Loot
