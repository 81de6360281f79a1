#include "render/Meshes.h"

#include <cmath>
#include <map>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace render {

using platform::Pi;
using platform::Shape;
using platform::Vec3;

namespace {

// The segments around a round shape as the view draws it, and as the shadow map does.
constexpr int RoundSegments = 12;
constexpr int CasterRoundSegments = 8;

// Every shape is convex around the origin, so a face turns outwards when its normal points away
// from the centre (flat shapes: upwards); the winding follows, counter-clockwise from outside.
void Triangle(std::vector<MeshVertex>& out, const Vec3& a, Vec3 b, Vec3 c) {
    Vec3 normal = platform::Normalized(glm::cross(b - a, c - a));
    const float outwards = glm::dot(normal, (a + b + c) / 3.0f);
    if (outwards < -1e-6f || (outwards <= 1e-6f && normal.y < 0.0f)) {
        std::swap(b, c);
        normal = -normal;
    }
    out.push_back({a, normal});
    out.push_back({b, normal});
    out.push_back({c, normal});
}

void Quad(std::vector<MeshVertex>& out, const Vec3& a, const Vec3& b, const Vec3& c,
          const Vec3& d) {
    Triangle(out, a, b, c);
    Triangle(out, a, c, d);
}

Vec3 Around(int i, int segments, float radius, float y) {
    const float angle = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(segments);
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

void Box(std::vector<MeshVertex>& out) {
    const float h = 0.5f;
    const Vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                       {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
    Quad(out, p[0], p[3], p[2], p[1]);  // -z
    Quad(out, p[4], p[5], p[6], p[7]);  // +z
    Quad(out, p[0], p[4], p[7], p[3]);  // -x
    Quad(out, p[1], p[2], p[6], p[5]);  // +x
    Quad(out, p[3], p[7], p[6], p[2]);  // +y
    Quad(out, p[0], p[1], p[5], p[4]);  // -y
}

// A ring of side faces between two heights and radii, with caps where a radius is not zero.
void Frustum(std::vector<MeshVertex>& out, int segments, float bottomY, float bottomR, float topY,
             float topR, bool bottomCap, bool topCap) {
    for (int i = 0; i < segments; ++i) {
        const Vec3 b0 = Around(i, segments, bottomR, bottomY);
        const Vec3 b1 = Around(i + 1, segments, bottomR, bottomY);
        const Vec3 t0 = Around(i, segments, topR, topY);
        const Vec3 t1 = Around(i + 1, segments, topR, topY);
        if (topR > 0.0f) {
            Triangle(out, b0, t1, t0);
        }
        if (bottomR > 0.0f) {
            Triangle(out, b0, b1, t1);
        }
        if (topCap && topR > 0.0f) {
            Triangle(out, Vec3{0.0f, topY, 0.0f}, t0, t1);
        }
        if (bottomCap && bottomR > 0.0f) {
            Triangle(out, Vec3{0.0f, bottomY, 0.0f}, b1, b0);
        }
    }
}

// Latitude bands of a sphere of radius 0.5 squashed into [y0, y1] around `centre`, from polar
// angle `from` to `to` (0 top, pi bottom).
void SphereBands(std::vector<MeshVertex>& out, int segments, float centreY, float halfHeight,
                 float from, float to, int bands) {
    for (int b = 0; b < bands; ++b) {
        const float a0 = from + (to - from) * static_cast<float>(b) / bands;
        const float a1 = from + (to - from) * static_cast<float>(b + 1) / bands;
        const float r0 = 0.5f * std::sin(a0);
        const float r1 = 0.5f * std::sin(a1);
        const float y0 = centreY + halfHeight * std::cos(a0);
        const float y1 = centreY + halfHeight * std::cos(a1);
        Frustum(out, segments, y1, r1, y0, r0, false, false);
    }
}

// Twenty flat faces over the twelve corners of an icosahedron, fitted into the unit cube.
void Lump(std::vector<MeshVertex>& out) {
    const float g = (1.0f + std::sqrt(5.0f)) * 0.5f;
    const float s = 0.5f / g;  // the corners' largest coordinate, g, reaches 0.5
    const Vec3 v[12] = {{-1, g, 0},  {1, g, 0},  {-1, -g, 0}, {1, -g, 0}, {0, -1, g},  {0, 1, g},
                        {0, -1, -g}, {0, 1, -g}, {g, 0, -1},  {g, 0, 1},  {-g, 0, -1}, {-g, 0, 1}};
    const int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                              {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                              {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                              {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (const auto& f : faces) {
        Triangle(out, v[f[0]] * s, v[f[1]] * s, v[f[2]] * s);
    }
}

// A shape with `segments` around its round ones, a sphere in `sphereBands` from pole to pole and
// each end of a capsule in `capBands`.
std::vector<MeshVertex> ShapeWith(Shape shape, int segments, int sphereBands, int capBands) {
    std::vector<MeshVertex> out;
    switch (shape) {
        case Shape::Box:
            Box(out);
            break;
        case Shape::Cylinder:
            Frustum(out, segments, -0.5f, 0.5f, 0.5f, 0.5f, true, true);
            break;
        case Shape::Sphere:
            SphereBands(out, segments, 0.0f, 0.5f, 0.0f, Pi, sphereBands);
            break;
        case Shape::Capsule:
            // Hemispheres of radius 0.25 in height on a body: reads as a pill in a unit cube.
            SphereBands(out, segments, 0.25f, 0.25f, 0.0f, Pi * 0.5f, capBands);
            Frustum(out, segments, -0.25f, 0.5f, 0.25f, 0.5f, false, false);
            SphereBands(out, segments, -0.25f, 0.25f, Pi * 0.5f, Pi, capBands);
            break;
        case Shape::Cone:
            Frustum(out, segments, -0.5f, 0.5f, 0.5f, 0.0f, true, false);
            break;
        case Shape::Disc:
            Frustum(out, segments, -0.5f, 0.5f, 0.5f, 0.5f, false, true);
            break;
        case Shape::Ring:
            for (int i = 0; i < segments * 2; ++i) {
                const float a0 = Pi * static_cast<float>(i) / static_cast<float>(segments);
                const float a1 = Pi * static_cast<float>(i + 1) / static_cast<float>(segments);
                const auto at = [](float a, float r) {
                    return Vec3{r * std::cos(a), 0.0f, r * std::sin(a)};
                };
                Quad(out, at(a0, 0.4f), at(a1, 0.4f), at(a1, 0.5f), at(a0, 0.5f));
            }
            break;
        case Shape::Wedge: {
            const float h = 0.5f;
            const Vec3 a{-h, -h, -h}, b{h, -h, -h}, c{h, -h, h}, d{-h, -h, h};
            const Vec3 e{-h, h, h}, f{h, h, h};
            Quad(out, a, b, c, d);  // bottom (faces down)
            Quad(out, d, c, f, e);  // back wall at +z
            Quad(out, a, e, f, b);  // the slope
            Triangle(out, a, d, e);
            Triangle(out, b, f, c);
            break;
        }
        case Shape::Lump:
            Lump(out);
            break;
        case Shape::Count:
            break;
    }
    return out;
}

}  // namespace

std::vector<MeshVertex> BuildShape(Shape shape) {
    return ShapeWith(shape, RoundSegments, 7, 3);
}

std::vector<MeshVertex> BuildCasterShape(Shape shape) {
    // An even number of bands keeps the sphere's widest ring, which draws its shadow's outline.
    return ShapeWith(shape, CasterRoundSegments, 4, 2);
}

namespace {

IndexedMesh IndexedBy(const std::vector<MeshVertex>& triangles, bool normals) {
    using Key = std::tuple<float, float, float, float, float, float>;
    std::map<Key, std::uint16_t> seen;
    IndexedMesh mesh;
    mesh.indices.reserve(triangles.size());
    for (MeshVertex vertex : triangles) {
        if (!normals) {
            vertex.normal = Vec3{0.0f};
        }
        const Key key{vertex.position.x, vertex.position.y, vertex.position.z,
                      vertex.normal.x,   vertex.normal.y,   vertex.normal.z};
        auto found = seen.find(key);
        if (found == seen.end()) {
            if (mesh.vertices.size() > UINT16_MAX) {
                throw std::length_error("a mesh has more vertices than 16-bit indices reach");
            }
            found = seen.emplace(key, static_cast<std::uint16_t>(mesh.vertices.size())).first;
            mesh.vertices.push_back(vertex);
        }
        mesh.indices.push_back(found->second);
    }
    return mesh;
}

}  // namespace

IndexedMesh Indexed(const std::vector<MeshVertex>& triangles) {
    return IndexedBy(triangles, true);
}

IndexedMesh IndexedPositions(const std::vector<MeshVertex>& triangles) {
    return IndexedBy(triangles, false);
}

}  // namespace render
