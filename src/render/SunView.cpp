#include "render/SunView.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace render {

using platform::Mat4;
using platform::Vec3;
using platform::Vec4;

namespace {

Vec3 Unprojected(const Mat4& inverse, float x, float y, float z) {
    const Vec4 p = inverse * Vec4{x, y, z, 1.0f};
    return Vec3(p) / p.w;
}

}  // namespace

Mat4 FitSunView(const Mat4& cameraViewProjection, const Vec3& lightDirection,
                const SunViewFit& fit) {
    const Mat4 inverse = glm::inverse(cameraViewProjection);
    // The view volume cut off at the reach, then cut to the band: the corners inside the band
    // and where the volume's edges cross its floor and its top.
    std::array<Vec3, 8> corners{};
    const Vec3 nearCentre = Unprojected(inverse, 0.0f, 0.0f, -1.0f);
    const float depth = glm::length(Unprojected(inverse, 0.0f, 0.0f, 1.0f) - nearCentre);
    const float kept = depth > 0.0f ? std::min(1.0f, fit.reach / depth) : 0.0f;
    for (int i = 0; i < 4; ++i) {
        const float x = (i & 1) != 0 ? 1.0f : -1.0f;
        const float y = (i & 2) != 0 ? 1.0f : -1.0f;
        const Vec3 nearEnd = Unprojected(inverse, x, y, -1.0f);
        corners[i] = nearEnd;
        corners[4 + i] = nearEnd + (Unprojected(inverse, x, y, 1.0f) - nearEnd) * kept;
    }
    constexpr std::array<std::array<int, 2>, 12> Edges = {{{0, 1},
                                                           {1, 3},
                                                           {3, 2},
                                                           {2, 0},
                                                           {4, 5},
                                                           {5, 7},
                                                           {7, 6},
                                                           {6, 4},
                                                           {0, 4},
                                                           {1, 5},
                                                           {2, 6},
                                                           {3, 7}}};
    std::array<Vec3, 32> points{};
    std::size_t count = 0;
    const float low = fit.groundHeight;
    const float high = fit.groundHeight + fit.height;
    for (const Vec3& corner : corners) {
        if (corner.y >= low && corner.y <= high) {
            points[count++] = corner;
        }
    }
    for (const auto& [from, to] : Edges) {
        const Vec3& a = corners[from];
        const Vec3& b = corners[to];
        for (const float level : {low, high}) {
            if ((a.y - level) * (b.y - level) < 0.0f) {
                points[count++] = a + (b - a) * ((level - a.y) / (b.y - a.y));
            }
        }
    }
    if (count == 0) {
        // Nothing of the band in view: a small box under the camera keeps the map valid.
        points[count++] = {nearCentre.x - 1.0f, low, nearCentre.z - 1.0f};
        points[count++] = {nearCentre.x + 1.0f, high, nearCentre.z + 1.0f};
    }
    Vec3 centre{0.0f};
    for (std::size_t i = 0; i < count; ++i) {
        centre += points[i] / static_cast<float>(count);
    }
    // The sun's own axes, as a camera looking along the light would have them.
    const Mat4 sunToWorld =
        glm::translate(Mat4(1.0f), centre) *
        glm::mat4_cast(platform::LookRotation(platform::Normalized(lightDirection)));
    const Mat4 view = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(sunToWorld);
    Vec3 least{1e30f}, most{-1e30f};
    for (std::size_t i = 0; i < count; ++i) {
        const Vec3 v = Vec3(view * Vec4(points[i], 1.0f));
        least = glm::min(least, v);
        most = glm::max(most, v);
    }
    // Whole texels of a size that changes in steps, so that shadow edges stay put while the
    // camera moves.
    const float side = std::ceil(std::max(most.x - least.x, most.y - least.y) / 4.0f) * 4.0f + 4.0f;
    const float texel = side / static_cast<float>(std::max(fit.mapSize, 1));
    const Vec3 mid = (least + most) * 0.5f;
    const float left = std::floor((mid.x - side * 0.5f) / texel) * texel;
    const float bottom = std::floor((mid.y - side * 0.5f) / texel) * texel;
    // View space looks along -z: depth is -z.
    const float nearest = -most.z - fit.casterReach;
    const float farthest = -least.z + 1.0f;
    return glm::orthoRH_NO(left, left + side, bottom, bottom + side, nearest, farthest) * view;
}

}  // namespace render
