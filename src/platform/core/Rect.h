#pragma once

#include <algorithm>

#include "platform/core/Math.h"

namespace platform {

// An axis-aligned rectangle. On screen: pixels from the top-left corner, y down.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    [[nodiscard]] static Rect FromMinMax(const Vec2& min, const Vec2& max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    [[nodiscard]] Vec2 min() const { return {x, y}; }
    [[nodiscard]] Vec2 max() const { return {x + width, y + height}; }
    [[nodiscard]] Vec2 size() const { return {width, height}; }
    [[nodiscard]] Vec2 center() const { return {x + 0.5f * width, y + 0.5f * height}; }
    // Edges included.
    [[nodiscard]] bool Contains(const Vec2& p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    // The overlap, or a rectangle of size 0 at the nearer corner when there is none.
    [[nodiscard]] Rect Intersect(const Rect& other) const {
        const Vec2 lo = glm::max(min(), other.min());
        const Vec2 hi = glm::max(lo, glm::min(max(), other.max()));
        return FromMinMax(lo, hi);
    }
    [[nodiscard]] bool IsEmpty() const { return !(width > 0.0f && height > 0.0f); }

    friend bool operator==(const Rect& a, const Rect& b) = default;
};

}  // namespace platform
