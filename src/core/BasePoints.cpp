/*
 * Wraps the scene's raw point pointers in handles, one per entry and in the given order.
 */
#include "core/BasePoints.h"

namespace Scripts::Infrastructure {

BasePoints::BasePoints(std::vector<Scripts::Monster::TargetPoint*> points) {
    _points.reserve(points.size());
    for (Scripts::Monster::TargetPoint* point : points) {
        _points.emplace_back(point);
    }
}

}  // namespace Scripts::Infrastructure
