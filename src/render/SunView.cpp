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
    // Along each corner ray of the view: its near end and where it meets the ground and the top
    // of the band, or its reach where it meets neither.
    std::array<Vec3, 12> points{};
    std::size_t count = 0;
    for (const float x : {-1.0f, 1.0f}) {
        for (const float y : {-1.0f, 1.0f}) {
            const Vec3 nearEnd = Unprojected(inverse, x, y, -1.0f);
            const Vec3 along = Unprojected(inverse, x, y, 1.0f) - nearEnd;
            const float length = glm::length(along);
            const float most = length > 0.0f ? std::min(1.0f, fit.reach / length) : 0.0f;
            points[count++] = nearEnd;
            for (const float level : {fit.groundHeight, fit.groundHeight + fit.height}) {
                float t = most;
                if (std::abs(along.y) > 1e-6f) {
                    const float meets = (level - nearEnd.y) / along.y;
                    if (meets > 0.0f && meets < most) {
                        t = meets;
                    }
                }
                points[count++] = nearEnd + along * t;
            }
        }
    }
    Vec3 centre{0.0f};
    for (const Vec3& p : points) {
        centre += p / static_cast<float>(points.size());
    }
    // The sun's own axes, as a camera looking along the light would have them.
    const Mat4 sunToWorld =
        glm::translate(Mat4(1.0f), centre) *
        glm::mat4_cast(platform::LookRotation(platform::Normalized(lightDirection)));
    const Mat4 view = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(sunToWorld);
    Vec3 low{1e30f}, high{-1e30f};
    for (const Vec3& p : points) {
        const Vec3 v = Vec3(view * Vec4(p, 1.0f));
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
    // Whole texels of a size that changes in steps, so that shadow edges stay put while the
    // camera moves.
    const float side = std::ceil(std::max(high.x - low.x, high.y - low.y) / 4.0f) * 4.0f + 4.0f;
    const float texel = side / static_cast<float>(std::max(fit.mapSize, 1));
    const Vec3 mid = (low + high) * 0.5f;
    const float left = std::floor((mid.x - side * 0.5f) / texel) * texel;
    const float bottom = std::floor((mid.y - side * 0.5f) / texel) * texel;
    // View space looks along -z: depth is -z.
    const float nearest = -high.z - fit.casterReach;
    const float farthest = -low.z + 1.0f;
    return glm::orthoRH_NO(left, left + side, bottom, bottom + side, nearest, farthest) * view;
}

}  // namespace render
