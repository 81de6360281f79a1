#pragma once

#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Template.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

// Puts a chest at one of its places, picked at random, `_spawnTime` seconds of game time after
// the start and again after each chest is released, so at most one is out at a time. The chest
// comes from the loot factory; while the factory is full it tries again every RetryTime.
class ChestSpawner : public platform::Component {
public:
    static constexpr float RetryTime = 3.0f;  // seconds

    // set in the scene
    std::vector<platform::Handle<platform::Transform>> _chestPositions;
    platform::Template _chest;  // its root carries an ActionFieldChest
    float _spawnTime = 45.0f;   // seconds, > 0

    // Seconds until the next try; 0 or below while a chest is out.
    [[nodiscard]] float RemainingTime() const { return _remainingTime; }
    // The chest that is out, or null.
    [[nodiscard]] platform::GameObject* Chest() const { return _present.get(); }
    // Index into _chestPositions of the chest out; -1 for none.
    [[nodiscard]] int ChestPlace() const { return _place; }
    [[nodiscard]] int Spawned() const { return _spawned; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void TrySpawn();
    void OnObjectReleased(platform::GameObject& released);
    void ChestGone();

    float _remainingTime = 0.0f;
    platform::Handle<platform::GameObject> _present;
    int _place = -1;  // of the chest out, -1 for none
    int _spawned = 0;
    platform::Subscription _released;
};
