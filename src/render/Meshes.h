#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/graphics/MeshRenderer.h"

namespace render {

// One vertex of a flat-shaded mesh: every face has its own vertices, so its normal is the face's.
struct MeshVertex {
    platform::Vec3 position;
    platform::Vec3 normal;
};

// The triangles of a shape inside the unit cube around the origin (-0.5..0.5), counter-clockwise
// seen from outside. Round shapes are low-poly on purpose: they read well from the game camera.
[[nodiscard]] std::vector<MeshVertex> BuildShape(platform::Shape shape);

}  // namespace render
