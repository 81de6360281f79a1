/*
 * Checks the camera's mapping between world and screen from several sides that have to agree:
 * projected points, rays cast back through pixels, viewport points and the view-projection matrix.
 * A screen point holds pixels in x and y, with y growing downwards, and in z the depth along the
 * camera's forward axis. Tests that do not set a screen size count on 1280 by 720. Rounds that
 * make a camera for each pose destroy it and step a frame at the end, so the next round starts
 * without it. The last test covers which camera counts as the main one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Ray.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "support/EngineFixture.h"

using platform::Camera;
using platform::GameObject;
using platform::Quat;
using platform::Vec2;
using platform::Vec3;
using platform::Vec4;

namespace {

class CameraPoints : public testing_support::EngineTest {
protected:
    // Cameras are marked main unless the caller says otherwise. The reference is good only until
    // the object is destroyed.
    Camera& MakeCamera(const Vec3& position, const Quat& rotation, bool main = true) {
        GameObject& object = scene().CreateObject("Camera");
        object.transform().SetPositionAndRotation(position, rotation);
        return object.AddComponent<Camera>(main);
    }
};

// The tolerance applies to each component by itself, so for screen points pixels and depth share
// one limit.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct Pose {
    const char* what;
    Vec3 position;
    Quat rotation;
};

// The second pose looks from its position back at the origin, as its direction is the position
// negated. The third mixes all three axes, which brings out mistakes in rotation that the
// unrotated first pose would hide.
const Pose Poses[] = {
    {"at the origin", Vec3{0.0f}, platform::QuatIdentity},
    {"following the figure", {0, 14, -9}, platform::LookRotation(Vec3{0, -14, 9})},
    {"turned and rolled", {5, -3, 8}, platform::Euler(-20, 135, 25)},
};

TEST_F(CameraPoints, PointStraightAheadLandsAtTheScreenCentre) {
    for (const Pose& pose : Poses) {
        // Landscape and portrait, so that swapping width and height would show.
        for (const Vec2 screen : {Vec2{1280, 720}, Vec2{720, 1280}}) {
            SCOPED_TRACE(std::string(pose.what) + " on " + std::to_string(int(screen.x)));
            engine().ui().SetScreenSize(int(screen.x), int(screen.y));
            Camera& camera = MakeCamera(pose.position, pose.rotation);
            const platform::Transform& t = camera.transform();

            ExpectNear(camera.WorldToScreenPoint(t.position() + t.forward() * 10.0f),
                       Vec3(screen * 0.5f, 10.0f), 1e-3f);
            ExpectNear(camera.ScreenPointToRay(screen * 0.5f).direction, t.forward(), 1e-5f);
            // A point behind the camera keeps its signed depth, which is how callers can tell it
            // from one in front.
            EXPECT_NEAR(camera.WorldToScreenPoint(t.position() - t.forward() * 5.0f).z, -5.0f,
                        1e-4f);
            // The camera's right is right on screen, its up is up (smaller y).
            const Vec3 right = camera.WorldToScreenPoint(t.position() + t.forward() + t.right());
            EXPECT_GT(right.x, screen.x * 0.5f);
            EXPECT_NEAR(right.y, screen.y * 0.5f, 1e-2f);
            const Vec3 up = camera.WorldToScreenPoint(t.position() + t.forward() + t.up());
            EXPECT_NEAR(up.x, screen.x * 0.5f, 1e-2f);
            EXPECT_LT(up.y, screen.y * 0.5f);
            scene().Destroy(camera.gameObject());
            Step();
        }
    }
}

TEST_F(CameraPoints, ProjectionFollowsTheFieldOfViewAndAspect) {
    Camera& camera = MakeCamera(Vec3{0.0f}, platform::QuatIdentity);
    // The field of view is the vertical one. At 90 degrees the visible half-height equals the
    // depth, since the tangent of 45 degrees is 1.
    camera.SetFieldOfView(90.0f);
    // Half-height 2 at depth 2, half-width 2 * 1280 / 720.
    ExpectNear(camera.WorldToScreenPoint({1, 1, 2}), {820, 180, 2}, 1e-3f);
    // At depth 2 one unit is 360 / 2 = 180 pixels, which gives 640 + 180 = 820 and 360 - 180 =
    // 180. The viewport form divides these by the screen size, so its y grows downwards too.
    ExpectNear(camera.WorldToViewportPoint({1, 1, 2}), {820.0f / 1280, 0.25f, 2}, 1e-5f);
    // The right half of the screen: its own centre and aspect.
    camera.SetViewport({0.5f, 0, 0.5f, 1});
    EXPECT_FLOAT_EQ(camera.Aspect(), 640.0f / 720.0f);
    // The right half begins at pixel 640 and is 640 wide, so its centre is at 640 + 320 = 960.
    // Screen points still count from the whole screen's edge.
    ExpectNear(camera.WorldToScreenPoint({0, 0, 3}), {960, 360, 3}, 1e-3f);
    // The half-width at depth 2 is 2 × 640 / 720, so x = 2 lies 360 pixels from the centre, at
    // 1320. That is past the right edge: points outside are not clamped.
    ExpectNear(camera.WorldToScreenPoint({2, 0, 2}), {960 + 320 * 720.0f / 640, 360, 2}, 1e-3f);
}

// A least horizontal field of view widens the vertical one on a narrow screen only, and the
// points, the rays and the matrices all see the widened one.
TEST_F(CameraPoints, ANarrowScreenWidensTheViewToItsLeastWidth) {
    Camera& camera = MakeCamera(Vec3{0.0f}, platform::QuatIdentity);
    camera.SetFieldOfView(60.0f);
    camera.SetMinHorizontalFieldOfView(90.0f);
    // 1280 x 720 sees 91.5 degrees across at 60 upright: more than asked, so as set.
    EXPECT_FLOAT_EQ(camera.DrawnFieldOfView(), 60.0f);
    // On this upright screen 60 degrees of height would show only about 36 across, so the least
    // width now takes over.
    engine().ui().SetScreenSize(720, 1280);
    // 90 degrees across: a point 45 degrees to the right lies on the screen's right edge.
    ExpectNear(camera.WorldToViewportPoint({2, 0, 2}), {1.0f, 0.5f, 2.0f}, 1e-4f);
    // The half-height at depth 1. A half-width of 1 at 45 degrees, divided by the aspect 720 /
    // 1280, gives 1.78, or about 121 degrees upright.
    const float halfHeight = std::tan(0.5f * camera.DrawnFieldOfView() * platform::Deg2Rad);
    EXPECT_NEAR(halfHeight, 1280.0f / 720.0f, 1e-4f);
    const platform::Ray ray = camera.ViewportPointToRay({1.0f, 0.5f});
    ExpectNear(ray.direction, glm::normalize(Vec3{1, 0, 1}), 1e-4f);
    const Vec4 clip = camera.ViewProjectionMatrix() * Vec4{2, 0, 2, 1};
    // In normalized coordinates 1 is the right edge, the same place as the viewport's x of 1
    // above.
    EXPECT_NEAR(clip.x / clip.w, 1.0f, 1e-4f);
}

TEST_F(CameraPoints, ScreenPointsAndRaysRoundTrip) {
    const Vec3 points[] = {{0, 0, 0}, {4, 1, 3}, {-7, 0.5f, 20}, {2, -1, -4}};
    for (const Pose& pose : Poses) {
        for (const Vec2 screen : {Vec2{1280, 720}, Vec2{1080, 2340}}) {
            SCOPED_TRACE(std::string(pose.what) + " on " + std::to_string(int(screen.x)));
            engine().ui().SetScreenSize(int(screen.x), int(screen.y));
            Camera& camera = MakeCamera(pose.position, pose.rotation);
            for (const Vec3& point : points) {
                const Vec3 pixel = camera.WorldToScreenPoint(point);
                // A point at or behind the near plane cannot be found again by a ray that runs
                // forwards. In the first pose this skips the origin, at depth 0, and the last
                // point, at depth -4.
                if (pixel.z <= camera.nearClipPlane()) {
                    continue;
                }
                const platform::Ray ray = camera.ScreenPointToRay(Vec2(pixel));
                ExpectNear(ray.origin, camera.transform().position(), 1e-5f);
                // A ray is measured along its own direction, while the calls below take the depth
                // along forward. For (4, 1, 3) in the first pose the distance is about 5.1 and the
                // depth 3; mixing them up would miss the point.
                const float distance = glm::length(point - ray.origin);
                ExpectNear(ray.GetPoint(distance), point, 1e-3f);
                ExpectNear(camera.ScreenToWorldPoint(Vec2(pixel), pixel.z), point, 1e-3f);
                ExpectNear(
                    camera.ViewportToWorldPoint(camera.ScreenToViewportPoint(Vec2(pixel)), pixel.z),
                    point, 1e-3f);
            }
            scene().Destroy(camera.gameObject());
            Step();
        }
    }
}

TEST_F(CameraPoints, PointUnderAHudIconStaysUnderItAtAnyScreenSize) {
    // The fly-to point of banked money: 10 units along the ray through the icon.
    Camera& camera = MakeCamera({0, 14, -9}, platform::LookRotation(Vec3{0, -14, 9}));
    GameObject& hud = scene().CreateObject("Hud");
    hud.AddComponent<platform::Canvas>().SetScaleMode(
        platform::CanvasScaleMode::ScaleWithScreenSize);
    GameObject& iconObject = scene().CreateObject("Banknote", &hud.transform());
    platform::RectTransform& icon = platform::RectTransform::Require(iconObject);
    icon.SetAnchors({0, 0}, {0, 0});
    icon.SetAnchoredPosition({120, 60});
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{2340, 1080}}) {
        engine().ui().SetScreenSize(width, height);
        // Read again for each size, because the canvas scales with the screen and the icon's pixel
        // position changes with it.
        const Vec2 onScreen = icon.ScreenPosition();
        const Vec3 target = camera.ScreenPointToRay(onScreen).GetPoint(10.0f);
        EXPECT_NEAR(glm::length(target - camera.transform().position()), 10.0f, 1e-4f);
        // Only x and y are compared. The 10 units run along the ray, so the depth in z is smaller
        // wherever the icon is off centre.
        const Vec3 back = camera.WorldToScreenPoint(target);
        EXPECT_NEAR(back.x, onScreen.x, 1e-2f);
        EXPECT_NEAR(back.y, onScreen.y, 1e-2f);
    }
}

TEST_F(CameraPoints, MatricesAgreeWithScreenPoints) {
    for (const Pose& pose : Poses) {
        SCOPED_TRACE(pose.what);
        Camera& camera = MakeCamera(pose.position, pose.rotation);
        camera.SetClipPlanes(0.5f, 200.0f);
        const platform::Transform& t = camera.transform();
        const platform::Mat4 viewProjection = camera.ViewProjectionMatrix();
        // Points in the camera's own axes, with z as the depth; the last one lies exactly on the
        // near plane.
        for (const Vec3& local : {Vec3{1, 2, 10}, Vec3{-3, 0.5f, 4}, Vec3{0, 0, 0.5f}}) {
            const Vec3 world = t.position() + t.rotation() * local;
            const Vec4 clip = viewProjection * Vec4(world, 1.0f);
            EXPECT_NEAR(clip.w, local.z, 1e-4f) << "w is the depth";
            const Vec3 ndc = Vec3(clip) / clip.w;
            const Vec3 pixel = camera.WorldToScreenPoint(world);
            // Normalized coordinates run from -1 to 1, so 0 maps to pixel 640. For y the sign is
            // turned, because clip space counts upwards and the screen downwards.
            EXPECT_NEAR((ndc.x + 1.0f) * 0.5f * 1280.0f, pixel.x, 1e-2f);
            EXPECT_NEAR((1.0f - ndc.y) * 0.5f * 720.0f, pixel.y, 1e-2f);
        }
        const Vec4 nearPoint = viewProjection * Vec4(t.position() + t.forward() * 0.5f, 1.0f);
        const Vec4 farPoint = viewProjection * Vec4(t.position() + t.forward() * 200.0f, 1.0f);
        // Depth follows the OpenGL convention: -1 on the near plane and 1 on the far one.
        EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-4f);
        EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-3f);
        scene().Destroy(camera.gameObject());
        Step();
    }
}

TEST_F(CameraPoints, MainIsTheFirstActiveCameraMarkedMain) {
    EXPECT_EQ(Camera::Main(scene()), nullptr);
    MakeCamera(Vec3{0.0f}, platform::QuatIdentity, false);
    Camera& hidden = MakeCamera(Vec3{0.0f}, platform::QuatIdentity);
    hidden.gameObject().SetActive(false);
    Camera& disabled = MakeCamera(Vec3{0.0f}, platform::QuatIdentity);
    disabled.SetEnabled(false);
    Camera& main = MakeCamera(Vec3{0.0f}, platform::QuatIdentity);
    MakeCamera(Vec3{0.0f}, platform::QuatIdentity);
    // Three earlier cameras are passed over, each for a reason of its own: not marked, on an
    // inactive object, or disabled. The one made after this also qualifies but comes later.
    EXPECT_EQ(Camera::Main(scene()), &main);
    hidden.gameObject().SetActive(true);
    // The choice is not remembered: an earlier camera that qualifies again takes over at once.
    EXPECT_EQ(Camera::Main(scene()), &hidden);
    hidden.SetMain(false);
    EXPECT_EQ(Camera::Main(scene()), &main);
    scene().Destroy(main.gameObject());
    Step();
    Camera& last = *Camera::Main(scene());
    EXPECT_NE(&last, &hidden);
    // Order grows with creation, so the last camera made has been reached by now.
    EXPECT_GT(last.order(), hidden.order());
    disabled.SetEnabled(true);
    // Made before the last one, so it wins as soon as it is enabled.
    EXPECT_EQ(Camera::Main(scene()), &disabled);
}

}  // namespace
