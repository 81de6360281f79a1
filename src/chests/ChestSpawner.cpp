/*
 * Counts down to a spawn, then watches for the chest to go and starts over. _remainingTime doubles
 * as the state: above 0 the spawner is counting, at 0 or below a chest is out and updates only
 * check whether it still exists.
 */
#include "chests/ChestSpawner.h"

#include "chests/ActionFieldChest.h"
#include "core/AllServices.h"
#include "loot/LootFactory.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

using Scripts::Loot::LootFactory;

namespace {

LootFactory* Factory() {
    return Scripts::Infrastructure::AllServices::Instance().Single<LootFactory>();
}

}  // namespace

void ChestSpawner::OnStart() {
    _remainingTime = _spawnTime;
}

void ChestSpawner::OnUpdate() {
    if (_remainingTime <= 0.0f) {
        // A chest gone without its release (taken down with its area) counts as released.
        if (_place >= 0 && !_present) {
            ChestGone();
        }
        return;
    }
    _remainingTime -= scene().time().DeltaTime();
    if (_remainingTime <= 0.0f) {
        TrySpawn();
    }
}

void ChestSpawner::TrySpawn() {
    LootFactory* factory = Factory();
    if (factory == nullptr || !factory->IsCanSpawn() || _chestPositions.empty()) {
        // Each failed try must set a positive time, because 0 or below would read as a chest being
        // out and no further try would come.
        _remainingTime = RetryTime;
        return;
    }
    const int place = scene().random().Range(0, static_cast<int>(_chestPositions.size()));
    const platform::Transform* at = _chestPositions[static_cast<std::size_t>(place)].get();
    if (at == nullptr) {
        _remainingTime = RetryTime;
        return;
    }
    platform::GameObject* chest = factory->Spawn(_chest, at->position());
    if (chest == nullptr) {
        _remainingTime = RetryTime;
        return;
    }
    // _remainingTime stays at 0 or below from here until ChestGone restarts it.
    _present = chest;
    _place = place;
    ++_spawned;
    _released = factory->ObjectReleased.Subscribe(
        [this](platform::GameObject& released) { OnObjectReleased(released); });
}

void ChestSpawner::OnObjectReleased(platform::GameObject& released) {
    // The factory reports other objects too; only one carrying an ActionFieldChest restarts the
    // countdown.
    if (released.GetComponent<ActionFieldChest>() == nullptr) {
        return;
    }
    ChestGone();
}

void ChestSpawner::ChestGone() {
    _remainingTime = _spawnTime;
    _present = nullptr;
    // Resetting the place keeps the check in OnUpdate from handling the same loss twice.
    _place = -1;
    _released.Unsubscribe();
}
