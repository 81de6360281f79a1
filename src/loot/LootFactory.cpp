/*
 * Clones loot up to a cap and remembers the clones as handles in one list, which serves both as
 * the count and as the record of what was made here. Handles whose object is gone are skipped when
 * counting and swept out by the next Spawn.
 */
#include "loot/LootFactory.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"

namespace Scripts::Loot {

// A negative maximum becomes 0, with which IsCanSpawn is never true.
LootFactory::LootFactory(platform::Scene& scene, int maximum)
    : _scene(scene), _maximum(std::max(maximum, 0)) {}

platform::GameObject* LootFactory::Spawn(const platform::Template& source,
                                         const platform::Vec3& at) {
    // This only keeps the list from growing: Spawned() ignores empty entries by itself.
    std::erase_if(_made, [](const auto& entry) { return !entry; });
    if (!IsCanSpawn()) {
        return nullptr;
    }
    platform::GameObject& item = _scene.Clone(source, at, platform::QuatIdentity);
    _made.emplace_back(&item);
    return &item;
}

void LootFactory::Release(platform::GameObject& item) {
    const auto made = std::find_if(_made.begin(), _made.end(),
                                   [&item](const auto& entry) { return entry.get() == &item; });
    if (made != _made.end()) {
        _made.erase(made);
    }
    // Raised before Destroy, so listeners can still use the object, yet after its place is freed:
    // at 5 of 5, a listener's Spawn would succeed.
    ObjectReleased.Raise(item);
    _scene.Destroy(item);
}

int LootFactory::Spawned() const {
    return static_cast<int>(std::count_if(
        _made.begin(), _made.end(), [](const auto& entry) { return static_cast<bool>(entry); }));
}

bool LootFactory::IsFactoryMade(const platform::GameObject& item) const {
    return std::any_of(_made.begin(), _made.end(),
                       [&item](const auto& entry) { return entry.get() == &item; });
}

}  // namespace Scripts::Loot
