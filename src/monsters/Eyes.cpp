/*
 * Chooses a base point in two passes over the same list: the first finds the lowest claim count,
 * the second gathers the points that hold it.
 */
#include "monsters/Eyes.h"

#include <climits>

#include "core/TargetPoint.h"
#include "platform/core/Random.h"

namespace Scripts::Monster {

namespace {

bool Available(const TargetPoint* point) {
    return point != nullptr && point->isActiveAndEnabled();
}

}  // namespace

TargetPoint* Eyes::GetNearestTarget() const {
    int fewest = INT_MAX;
    for (const auto& point : Base) {
        if (Available(point.get()) && point->CountOfApplicants < fewest) {
            fewest = point->CountOfApplicants;
        }
    }
    std::vector<TargetPoint*> candidates;
    for (const auto& point : Base) {
        if (Available(point.get()) && point->CountOfApplicants == fewest) {
            candidates.push_back(point.get());
        }
    }
    // With no point available, fewest stays at INT_MAX and nothing was gathered.
    if (candidates.empty()) {
        return nullptr;
    }
    // Claim counts of 2, 1 and 1 leave two candidates, so the pick is 0 or 1.
    const int pick = scene().random().Range(0, static_cast<int>(candidates.size()));
    return candidates[static_cast<std::size_t>(pick)];
}

bool IsPresent(const platform::GameObject* object) {
    return object != nullptr && !object->IsDestroying() && object->activeInHierarchy();
}

}  // namespace Scripts::Monster
