#pragma once

#include "core/IService.h"
#include "platform/core/Math.h"

namespace Scripts::Infrastructure {

// The movement axis the figure walks by, and the block that the camera flight and the figure's
// death put on it.
class InputService : public IService {
public:
    static constexpr const char* Horizontal = "Horizontal";
    static constexpr const char* Vertical = "Vertical";

    [[nodiscard]] bool IsBlocked() const { return _isBlocked; }
    void SetIsBlocked(bool isBlocked) { _isBlocked = isBlocked; }

    // x: right positive, y: up or forward positive, as the axis source reports.
    [[nodiscard]] virtual platform::Vec2 Axis() const = 0;

private:
    bool _isBlocked = false;
};

}  // namespace Scripts::Infrastructure
