#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ray.h"
#include "platform/core/Rect.h"
#include "platform/scene/Component.h"

namespace platform {

class Scene;

// A perspective camera looking along its transform's forward (+z), with its up along the
// transform's up. Screen points are pixels from the top-left corner of the screen, y down, with
// the screen size from the Ui; viewport points are 0..1 across the camera's viewport, from its
// top-left corner. The z of a returned point is the depth: world units along the camera's forward
// (negative behind the camera).
class Camera : public Component {
public:
    explicit Camera(bool main = true) : main_(main) {}

    // The first active, enabled camera marked main, in creation order; nullptr when none. The
    // Ui keeps the active cameras, so this costs a look at a few of them, not a scene walk.
    [[nodiscard]] static Camera* Main(const Scene& scene);
    [[nodiscard]] bool isMain() const { return main_; }
    void SetMain(bool main) { main_ = main; }

    // lens
    [[nodiscard]] float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(float degrees);                               // 0 < degrees < 180
    // On a screen so narrow that the vertical field of view would see less than this across,
    // the vertical one widens until it does (a phone held upright); 0 for never.
    [[nodiscard]] float minHorizontalFieldOfView() const { return minHorizontal_; }
    void SetMinHorizontalFieldOfView(float degrees);  // 0 <= degrees < 180
    // The vertical field of view drawn on this screen, degrees.
    [[nodiscard]] float DrawnFieldOfView() const;
    [[nodiscard]] float nearClipPlane() const { return near_; }  // world units
    [[nodiscard]] float farClipPlane() const { return far_; }
    void SetClipPlanes(float nearPlane, float farPlane);  // 0 < near < far
    // Part of the screen drawn into, normalised, from the top-left corner.
    [[nodiscard]] const Rect& viewport() const { return viewport_; }
    void SetViewport(const Rect& normalised);  // width and height > 0
    // The viewport in pixels, and its width over its height.
    [[nodiscard]] Rect PixelRect() const;
    [[nodiscard]] float Aspect() const;

    // points
    [[nodiscard]] Vec3 WorldToScreenPoint(const Vec3& world) const;
    [[nodiscard]] Vec3 WorldToViewportPoint(const Vec3& world) const;
    [[nodiscard]] Vec3 ScreenToWorldPoint(const Vec2& pixel, float depth) const;
    [[nodiscard]] Vec3 ViewportToWorldPoint(const Vec2& viewportPoint, float depth) const;
    [[nodiscard]] Vec2 ScreenToViewportPoint(const Vec2& pixel) const;
    [[nodiscard]] Vec2 ViewportToScreenPoint(const Vec2& viewportPoint) const;
    // From the camera's position through the pixel: GetPoint(d) is d world units away.
    [[nodiscard]] Ray ScreenPointToRay(const Vec2& pixel) const;
    [[nodiscard]] Ray ViewportPointToRay(const Vec2& viewportPoint) const;

    // for the renderer: OpenGL conventions (view space looks along -z, clip depth -1..1)
    [[nodiscard]] Mat4 ViewMatrix() const;
    [[nodiscard]] Mat4 ProjectionMatrix() const;
    [[nodiscard]] Mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    bool main_;
    float fieldOfView_ = 60.0f;
    float minHorizontal_ = 0.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    Rect viewport_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace platform
