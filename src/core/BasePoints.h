#pragma once

#include <vector>

#include "core/IService.h"
#include "core/TargetPoint.h"
#include "platform/core/Object.h"

namespace Scripts::Infrastructure {

// The points around the base, as the scene lists them.
class BasePoints : public IService {
public:
    explicit BasePoints(std::vector<Scripts::Monster::TargetPoint*> points);

    [[nodiscard]] const std::vector<platform::Handle<Scripts::Monster::TargetPoint>>& Points()
        const {
        return _points;
    }

private:
    std::vector<platform::Handle<Scripts::Monster::TargetPoint>> _points;
};

}  // namespace Scripts::Infrastructure
