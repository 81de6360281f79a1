// The sun's view for the shadow map, fitted to the camera's; no OpenGL needed.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "render/SunView.h"

namespace {

using platform::Mat4;
using platform::Vec3;
using platform::Vec4;

// A camera at `eye` looking at `target`, as the game's camera builds its matrices.
Mat4 CameraViewProjection(const Vec3& eye, const Vec3& target, float aspect) {
    const Mat4 toWorld =
        glm::translate(Mat4(1.0f), eye) * glm::mat4_cast(platform::LookRotation(target - eye));
    const Mat4 view = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(toWorld);
    return glm::perspectiveRH_NO(60.0f * platform::Deg2Rad, aspect, 0.3f, 1000.0f) * view;
}

// Every point of the ground and of the band above it that the camera sees, within reach, lies
// inside the sun's box, upright and sideways screens alike, and the box is not much wider than
// what is seen; a camera looking at the horizon gets a box bounded by the reach.
TEST(SunView, HoldsWhatTheCameraSeesOfTheGroundAndNoMore) {
    const Vec3 sun = platform::Normalized(Vec3{-0.45f, -1.0f, 0.35f});
    struct Case {
        Vec3 eye, target;
        float aspect;
    };
    const Case cases[] = {
        {{0.0f, 14.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, 16.0f / 9.0f},
        {{5.0f, 14.0f, -10.0f}, {5.0f, 0.0f, 0.0f}, 9.0f / 16.0f},
        {{0.0f, 2.0f, -10.0f}, {0.0f, 2.0f, 10.0f}, 16.0f / 9.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aspect);
        const Mat4 camera = CameraViewProjection(c.eye, c.target, c.aspect);
        render::SunViewFit fit;
        const Mat4 box = render::FitSunView(camera, sun, fit);
        const Mat4 back = glm::inverse(camera);
        float widest = 0.0f;
        for (int i = 0; i <= 10; ++i) {
            for (int j = 0; j <= 10; ++j) {
                const float x = -1.0f + 0.2f * i;
                const float y = -1.0f + 0.2f * j;
                const Vec4 nearH = back * Vec4{x, y, -1.0f, 1.0f};
                const Vec4 farH = back * Vec4{x, y, 1.0f, 1.0f};
                const Vec3 from = Vec3(nearH) / nearH.w;
                const Vec3 along = platform::Normalized(Vec3(farH) / farH.w - from);
                for (const float level : {0.0f, fit.height}) {
                    if (std::abs(along.y) < 1e-4f) {
                        continue;
                    }
                    const float t = (level - from.y) / along.y;
                    if (t <= 0.0f || t > fit.reach) {
                        continue;
                    }
                    const Vec3 seen = from + along * t;
                    const Vec4 inBox = box * Vec4(seen, 1.0f);
                    EXPECT_LE(std::abs(inBox.x), 1.0f) << seen.x << " " << seen.z;
                    EXPECT_LE(std::abs(inBox.y), 1.0f) << seen.x << " " << seen.z;
                    EXPECT_LE(std::abs(inBox.z), 1.0f) << seen.x << " " << seen.z;
                    widest = std::max(widest, glm::length(seen - c.eye));
                }
            }
        }
        // The box's side, in world units along the sun's x axis.
        const float side = 2.0f / glm::length(Vec3(glm::transpose(box)[0]));
        EXPECT_LT(side, 3.2f * fit.reach) << "bounded by the reach";
        if (c.target.y == 0.0f) {
            EXPECT_LT(side, 2.0f * widest + 8.0f) << "no wider than what is seen";
        }
    }
}

}  // namespace
