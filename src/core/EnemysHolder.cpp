/*
 * Keeps the list of enemies and answers which one is nearest. The methods reach the list through
 * EnemyList, so they work on the current context's holder, while Removed is raised on the object
 * the call was made on. Handles may outlive their enemies, so readers test each one before use.
 */
#include "core/EnemysHolder.h"

#include <algorithm>

#include "core/ProcessContext.h"

#include "platform/scene/Scene.h"

namespace Scripts::Infrastructure {

EnemysHolder& EnemysHolder::Enemys() {
    return ProcessContext::Current().enemies();
}

std::vector<platform::Handle<platform::GameObject>>& EnemysHolder::EnemyList() {
    return Enemys()._enemyList;
}

void EnemysHolder::AddEnemy(platform::GameObject& enemy) {
    EnemyList().emplace_back(&enemy);
}

void EnemysHolder::RemoveEnemy(platform::GameObject& enemy) {
    auto& list = EnemyList();
    const auto it = std::find_if(
        list.begin(), list.end(),
        [&](const platform::Handle<platform::GameObject>& entry) { return entry.get() == &enemy; });
    // Erases one entry only: an enemy added twice is still listed once afterwards.
    if (it != list.end()) {
        list.erase(it);
    }
    // Raised after the erase, so listeners see the shortened list.
    Removed.Raise();
}

void EnemysHolder::Clear() {
    auto& list = EnemyList();
    for (const auto& entry : list) {
        // Entries whose object is gone have nothing to destroy; the clear below drops them with
        // the rest.
        if (platform::GameObject* enemy = entry.get()) {
            enemy->scene().Destroy(*enemy);
        }
    }
    list.clear();
}

platform::GameObject* EnemysHolder::GetNearestEnemy(const platform::Vec3& position, float range) {
    platform::GameObject* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& entry : EnemyList()) {
        // An entry whose object is gone without being removed is passed over, not read.
        platform::GameObject* enemy = entry.get();
        if (enemy == nullptr) {
            continue;
        }
        const float distance = glm::distance(position, enemy->transform().position());
        // With range 5 and enemies at distances 5, 4 and 4, the first is refused, the second is
        // taken and the third does not replace it, since both comparisons are strict.
        if (distance < range && (best == nullptr || distance < bestDistance)) {
            best = enemy;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace Scripts::Infrastructure
