/*
 * Limits the fill amount and builds the outline of a radial fill by walking the unit square's
 * border from the origin's edge.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// On a y-down square: 0 degrees points up and angles grow clockwise.
Vec2 EdgePoint(float degrees) {
    const Vec2 direction{std::sin(degrees * Deg2Rad), -std::cos(degrees * Deg2Rad)};
    const float reach = std::max(std::abs(direction.x), std::abs(direction.y));
    // Stretches the direction until its longer component is 0.5, which lands on the border: 45
    // degrees gives (1, 0), the top-right corner.
    return Vec2{0.5f} + direction * (0.5f / reach);
}

float StartAngle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Top:
            return 0.0f;
        case FillOrigin::Right:
            return 90.0f;
        case FillOrigin::Bottom:
            return 180.0f;
        case FillOrigin::Left:
            return 270.0f;
    }
    return 0.0f;
}

}  // namespace

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isfinite(amount) ? Clamp01(amount) : 0.0f;
}

std::vector<Vec2> Image::RadialFillPolygon(float amount, FillOrigin origin, bool clockwise) {
    std::vector<Vec2> polygon;
    // Also true for NaN, so that yields an empty polygon too.
    if (!(amount > 0.0f)) {
        return polygon;
    }
    const float sweep = 360.0f * std::min(amount, 1.0f);
    const float start = StartAngle(origin);
    const float sign = clockwise ? 1.0f : -1.0f;
    polygon.push_back(Vec2{0.5f});
    polygon.push_back(EdgePoint(start));
    // Every start direction is an edge's middle, so the corners lie 45, 135, ... degrees on.
    for (float corner = 45.0f; corner < sweep; corner += 90.0f) {
        polygon.push_back(EdgePoint(start + sign * corner));
    }
    // A quarter from Top, clockwise, gives the centre, (0.5, 0), the corner (1, 0) and this end
    // point (1, 0.5). A full fill ends where it started.
    polygon.push_back(EdgePoint(start + sign * sweep));
    return polygon;
}

}  // namespace platform
