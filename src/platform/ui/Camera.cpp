/*
 * Converts points between world, viewport and screen space for a perspective camera and builds its
 * view and projection matrices. All of them share one lens, DrawnFieldOfView and Aspect, worked
 * out on each call from the Ui's current screen size, so a resize needs no update here. The screen
 * conversions go through the viewport ones, with PixelRect as the link. The checked setters log an
 * error and keep the old value when given bad input.
 */
#include "platform/ui/Camera.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Ui.h"

namespace platform {

namespace {

// Keeps points on the camera's plane from dividing by zero.
constexpr float MinDepth = 1e-6f;
}  // namespace

Camera* Camera::Main(const Scene& scene) {
    for (Camera* camera : scene.System<Ui>().ActiveCameras()) {
        if (camera->main_) {
            return camera;
        }
    }
    return nullptr;
}

void Camera::OnActivate() {
    System<Ui>().Register(*this);
}

void Camera::OnDeactivate() {
    System<Ui>().Unregister(*this);
}

void Camera::SetFieldOfView(float degrees) {
    // Written as a negated range so that NaN, which fails every ordered comparison, is refused
    // too.
    if (!(degrees > 0.0f && degrees < 180.0f)) {
        scene().log().Error("Camera '" + gameObject().name() +
                            "': the field of view must lie between 0 and 180 degrees, not " +
                            FormatNumber(degrees));
        return;
    }
    fieldOfView_ = degrees;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    // Infinity would pass the comparison with the near plane, hence the separate finite check. A
    // near plane at 0 would make the projection give every point the same depth.
    if (!(nearPlane > 0.0f && farPlane > nearPlane) || !std::isfinite(farPlane)) {
        scene().log().Error("Camera '" + gameObject().name() +
                            "': the clip planes need 0 < near < far, not near " +
                            FormatNumber(nearPlane) + " and far " + FormatNumber(farPlane));
        return;
    }
    near_ = nearPlane;
    far_ = farPlane;
}

void Camera::SetViewport(const Rect& normalised) {
    // Only the size is checked, since Aspect and ScreenToViewportPoint divide by it; x and y are
    // taken as given.
    if (!(normalised.width > 0.0f && normalised.height > 0.0f)) {
        scene().log().Error("Camera '" + gameObject().name() +
                            "': the viewport needs a width and a height above 0, not " +
                            FormatNumber(normalised.width) + " x " +
                            FormatNumber(normalised.height));
        return;
    }
    viewport_ = normalised;
}

void Camera::SetMinHorizontalFieldOfView(float degrees) {
    if (!(degrees >= 0.0f && degrees < 180.0f)) {
        scene().log().Error("Camera '" + gameObject().name() +
                            "': the least horizontal field of view lies in [0, 180), not " +
                            FormatNumber(degrees));
        return;
    }
    minHorizontal_ = degrees;
}

float Camera::DrawnFieldOfView() const {
    if (minHorizontal_ <= 0.0f) {
        return fieldOfView_;
    }
    // The half-angle tangents differ by the factor width over height. With a least horizontal
    // angle of 60 and an aspect of 0.5, tan(30) / 0.5 is 1.155, which gives about 98 degrees
    // vertical; at an aspect of 2 it gives about 32, so a set angle of 60 stands.
    const float fitted =
        2.0f * std::atan(std::tan(0.5f * minHorizontal_ * Deg2Rad) / Aspect()) * Rad2Deg;
    return std::max(fieldOfView_, fitted);
}

Rect Camera::PixelRect() const {
    const Vec2 screen = System<Ui>().ScreenSize();
    return {viewport_.x * screen.x, viewport_.y * screen.y, viewport_.width * screen.x,
            viewport_.height * screen.y};
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    return pixels.width / pixels.height;
}

// Uses only the transform's position and rotation, not its scale, so the returned z stays in world
// units. Behind the camera the division by a negative depth mirrors x and y through the centre, so
// check that z is above 0 before using them.
Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Transform& t = transform();
    // camera space: x right, y up, z forward
    const Vec3 local = glm::inverse(t.rotation()) * (world - t.position());
    const float depth = std::abs(local.z) < MinDepth ? std::copysign(MinDepth, local.z) : local.z;
    const float halfHeight = std::tan(0.5f * DrawnFieldOfView() * Deg2Rad);
    const float ndcX = local.x / (depth * halfHeight * Aspect());
    const float ndcY = local.y / (depth * halfHeight);
    // Maps -1..1 to 0..1 and turns y over: the top edge, ndcY 1, becomes 0. The z is the true
    // depth, not the one nudged away from zero.
    return {0.5f * (ndcX + 1.0f), 0.5f * (1.0f - ndcY), local.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 viewportPoint = WorldToViewportPoint(world);
    return Vec3(ViewportToScreenPoint(Vec2(viewportPoint)), viewportPoint.z);
}

Vec2 Camera::ScreenToViewportPoint(const Vec2& pixel) const {
    const Rect pixels = PixelRect();
    return (pixel - pixels.min()) / pixels.size();
}

Vec2 Camera::ViewportToScreenPoint(const Vec2& viewportPoint) const {
    const Rect pixels = PixelRect();
    return pixels.min() + viewportPoint * pixels.size();
}

Ray Camera::ViewportPointToRay(const Vec2& viewportPoint) const {
    const float halfHeight = std::tan(0.5f * DrawnFieldOfView() * Deg2Rad);
    // Undoes the mapping of WorldToViewportPoint at depth 1: the centre (0.5, 0.5) gives (0, 0,
    // 1), straight ahead.
    const Vec3 local{(2.0f * viewportPoint.x - 1.0f) * halfHeight * Aspect(),
                     (1.0f - 2.0f * viewportPoint.y) * halfHeight, 1.0f};
    const Transform& t = transform();
    return Ray{t.position(), glm::normalize(t.rotation() * local)};
}

Ray Camera::ScreenPointToRay(const Vec2& pixel) const {
    return ViewportPointToRay(ScreenToViewportPoint(pixel));
}

// The depth is measured along the camera's forward, not along the ray, so it matches the z from
// WorldToViewportPoint and the two undo each other. With a drawn angle of 60 degrees and depth 10,
// the top centre (0.5, 0) lies 5.77 units above the camera's axis.
Vec3 Camera::ViewportToWorldPoint(const Vec2& viewportPoint, float depth) const {
    const float halfHeight = std::tan(0.5f * DrawnFieldOfView() * Deg2Rad);
    const Vec3 local{(2.0f * viewportPoint.x - 1.0f) * halfHeight * Aspect() * depth,
                     (1.0f - 2.0f * viewportPoint.y) * halfHeight * depth, depth};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vec3 Camera::ScreenToWorldPoint(const Vec2& pixel, float depth) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(pixel), depth);
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // World to camera space, then z flipped: OpenGL's view space looks along -z.
    const Mat4 cameraToWorld =
        glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // The product applies from right to left, so the flip comes last: a point 5 units ahead ends
    // at z -5.
    return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

Mat4 Camera::ProjectionMatrix() const {
    // Takes the same angle and aspect as the point conversions; change one without the other and
    // drawn objects no longer line up with WorldToScreenPoint.
    return glm::perspectiveRH_NO(DrawnFieldOfView() * Deg2Rad, Aspect(), near_, far_);
}

}  // namespace platform
