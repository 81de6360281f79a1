#pragma once

#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/GameObject.h"

namespace Scripts::Infrastructure {

class ProcessContext;

// The live enemies (monsters and the boss), in order of registration. Process-wide: it lives in
// the run's ProcessContext, and a level restart keeps the list unless it is cleared.
class EnemysHolder {
public:
    // the current context's
    [[nodiscard]] static EnemysHolder& Enemys();
    // May hold the same object twice; entries whose object is gone read empty.
    [[nodiscard]] static std::vector<platform::Handle<platform::GameObject>>& EnemyList();

    void AddEnemy(platform::GameObject& enemy);
    // Removes the first occurrence (if any), then always raises Removed.
    void RemoveEnemy(platform::GameObject& enemy);
    // Destroys every registered enemy that still exists and forgets them all; raises nothing.
    void Clear();

    // The nearest registered enemy strictly within `range` of `position` (3D distance, height
    // counts); on equal distances the earlier registration wins. Null when there is none.
    [[nodiscard]] static platform::GameObject* GetNearestEnemy(const platform::Vec3& position,
                                                               float range);

    platform::Event<EnemysHolder> Removed;

private:
    friend class ProcessContext;
    EnemysHolder() = default;

    std::vector<platform::Handle<platform::GameObject>> _enemyList;
};

}  // namespace Scripts::Infrastructure
