#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Scripts::Monster {

class TargetPoint;

// What a monster knows of the world: the points around the base and, once noticed, the figure.
class Eyes : public platform::Component {
public:
    // filled by the spawner right after cloning, before the monster's first frame
    std::vector<platform::Handle<TargetPoint>> Base;
    // empty until the march state notices the figure
    platform::Handle<platform::GameObject> Player;

    // A point with the fewest monsters heading for it, ties broken at random; distance plays no
    // part. Points that are gone or switched off are passed over; null when none is left.
    [[nodiscard]] TargetPoint* GetNearestTarget() const;
};

// The object still exists and is active in the scene: something a monster may head for.
[[nodiscard]] bool IsPresent(const platform::GameObject* object);

}  // namespace Scripts::Monster
