#pragma once

#include "platform/core/Math.h"

namespace render {

// The sun's view for the shadow map: an orthographic box along the light, fitted to what the
// camera sees. It holds every point in the camera's view between the ground and `height` above
// it, no further than `reach` from the camera, and reaches `casterReach` further towards the sun
// so that what stands outside the view still throws its shadow into it.
struct SunViewFit {
    float groundHeight = 0.0f;
    float height = 4.0f;
    float reach = 70.0f;
    float casterReach = 40.0f;
    int mapSize = 1024;  // texels along each side; the box's edges keep to whole texels
};
[[nodiscard]] platform::Mat4 FitSunView(const platform::Mat4& cameraViewProjection,
                                        const platform::Vec3& lightDirection,
                                        const SunViewFit& fit);

}  // namespace render
