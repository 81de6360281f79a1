#pragma once

#include <cstdint>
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
// The same shape with fewer faces for the shadow map, where round ones need not be as round: 8
// segments around instead of 12 and fewer bands. Their corners lie on the same round surface as
// the full shape's, so the coarse shape stays within the full one but for slivers at its sides
// (under 2% of the radius), where the full one's faces turn from the sun.
[[nodiscard]] std::vector<MeshVertex> BuildCasterShape(platform::Shape shape);

// A triangle list with its equal vertices stored once: the two triangles of a flat quad share
// an edge, so the driver shades fewer vertices for the same triangles.
struct IndexedMesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;  // three a triangle, in the list's order
};
[[nodiscard]] IndexedMesh Indexed(const std::vector<MeshVertex>& triangles);
// The same with normals left out (zero), so that every corner is stored once whatever faces
// meet there: for passes that need only depth, such as the shadow map.
[[nodiscard]] IndexedMesh IndexedPositions(const std::vector<MeshVertex>& triangles);

}  // namespace render
