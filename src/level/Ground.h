#pragma once

#include "platform/core/Math.h"

namespace level {

// An axis-aligned area of the ground, min.x <= max.x and min.y <= max.y (y is z).
struct GroundRect {
    platform::Vec2 min{0.0f};
    platform::Vec2 max{0.0f};

    // Edges count as inside.
    [[nodiscard]] bool Contains(const platform::Vec2& point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    [[nodiscard]] bool Contains(const GroundRect& other) const {
        return Contains(other.min) && Contains(other.max);
    }
    // Larger by `by` on every side (smaller for a negative `by`).
    [[nodiscard]] GroundRect Grown(float by) const {
        return {min - platform::Vec2{by}, max + platform::Vec2{by}};
    }
};

// A square pad the figure stands on.
struct Pad {
    platform::Vec2 center{0.0f};
    platform::Vec2 size{2.0f};
};

}  // namespace level
