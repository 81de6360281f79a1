/*
 * Runs as a loop driven by the cooldown: each time it ends, at most one monster is cloned and the
 * timer is played again. A clone raises the count and its first death report lowers it, which
 * makes room for a later spawn. The list ties each monster to its death subscription.
 */
#include "monsters/MonsterSpawner.h"

#include <algorithm>

#include "characters/Death.h"
#include "core/AllServices.h"
#include "core/BasePoints.h"
#include "core/EnemysHolder.h"
#include "monsters/Eyes.h"
#include "monsters/Timer.h"
#include "platform/scene/Scene.h"

namespace Scripts::Monster {

void MonsterSpawner::OnStart() {
    _basePoints = Scripts::Infrastructure::AllServices::Instance()
                      .Single<Scripts::Infrastructure::BasePoints>();
}

void MonsterSpawner::OnActivate() {
    _cooldownDone = SpawnCooldown->OnDone.Subscribe([this] { OnCooldownDone(); });
}

void MonsterSpawner::OnDeactivate() {
    _cooldownDone.Unsubscribe();
}

void MonsterSpawner::OnCooldownDone() {
    // Lowering the limit removes nobody: with 10 alive and a limit of 5, spawning resumes once 4
    // are left.
    if (_spawnedMonsters < LimitOfMonster) {
        SpawnMonster(*SpawnPoint);
    }
    // Replayed at the limit too, since a death does not restart the timer and spawning would
    // otherwise stop for good.
    SpawnCooldown->Play();
}

void MonsterSpawner::SpawnMonster(const platform::Transform& at) {
    platform::GameObject& monster =
        scene().Clone(Template, at.position(), at.rotation(), &transform());
    // Before the monster's first frame, when its march looks for a point.
    if (auto* eyes = monster.GetComponent<Eyes>(); eyes != nullptr && _basePoints != nullptr) {
        eyes->Base = _basePoints->Points();
    }
    // Entries outlive the death and are swept out at a later spawn, once the object is gone, so
    // the list may be longer than the count.
    std::erase_if(_monsters, [](const Spawned& entry) { return !entry.monster; });
    Spawned entry;
    entry.monster = &monster;
    if (auto* death = monster.GetComponent<Scripts::Characters::Death>()) {
        entry.death = death->Happened.Subscribe(
            [this](platform::GameObject& dying) { OnMonsterDeathHappened(dying); });
    }
    _monsters.push_back(std::move(entry));
    Scripts::Infrastructure::EnemysHolder::Enemys().AddEnemy(monster);
    _spawnedMonsters += 1;
}

void MonsterSpawner::OnMonsterDeathHappened(platform::GameObject& monster) {
    const auto it = std::find_if(_monsters.begin(), _monsters.end(), [&](const Spawned& entry) {
        return entry.monster.get() == &monster;
    });
    // Repeated reports of the same death reach the spawner once.
    if (it == _monsters.end() || !it->death.IsConnected()) {
        return;
    }
    // The cut connection marks this death as counted, so one monster lowers the count only once.
    it->death.Unsubscribe();
    Scripts::Infrastructure::EnemysHolder::Enemys().RemoveEnemy(monster);
    _spawnedMonsters -= 1;
}

}  // namespace Scripts::Monster
