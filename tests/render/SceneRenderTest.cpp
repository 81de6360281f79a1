#include <algorithm>
#include <cmath>

#include "RenderFixture.h"
#include "platform/effects/LineRenderer.h"
#include "platform/effects/SpotLight.h"
#include "platform/graphics/Billboard.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using platform::Vec3;
using testing_support::Frame;
using testing_support::Reddish;

class SceneRender : public testing_support::RenderTest {
protected:
    platform::Camera& CameraAt(const Vec3& position, const Vec3& lookAt) {
        platform::GameObject& object = scene().CreateObject("Camera");
        object.transform().SetPosition(position);
        object.transform().SetRotation(platform::LookRotation(lookAt - position));
        return object.AddComponent<platform::Camera>(true);
    }
    platform::GameObject& Cube(const Vec3& at, const platform::Vec4& colour) {
        platform::GameObject& object = scene().CreateObject("Cube");
        object.transform().SetPosition(at);
        platform::AddPart(object, platform::Shape::Box, colour, platform::VecOne);
        return object;
    }
};

TEST_F(SceneRender, ARedCubeIsRedWhereItShouldBeAndNowhereElse) {
    const platform::Camera& camera = CameraAt({0.0f, 1.5f, -5.0f}, platform::VecZero);
    for (const Vec3 at :
         {Vec3{0.0f, 0.0f, 0.0f}, Vec3{1.6f, 0.0f, 0.0f}, Vec3{-1.2f, 0.5f, 1.0f}}) {
        SCOPED_TRACE(at.x);
        platform::GameObject& cube = Cube(at, platform::Colour(0xdd2222));
        const Frame frame = Draw();
        // The cube's screen box, from its eight corners.
        glm::vec2 lo{1e9f}, hi{-1e9f};
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 offset{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f,
                              corner & 4 ? 0.5f : -0.5f};
            const glm::vec2 p{camera.WorldToScreenPoint(at + offset)};
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        const glm::ivec2 centre{(lo + hi) * 0.5f};
        EXPECT_TRUE(Reddish(frame.At(centre.x, centre.y)));
        const int inside =
            frame.Count(Reddish, static_cast<int>(lo.x) - 1, static_cast<int>(lo.y) - 1,
                        static_cast<int>(hi.x) + 2, static_cast<int>(hi.y) + 2);
        EXPECT_GT(inside, static_cast<int>((hi.x - lo.x) * (hi.y - lo.y) * 0.4f));
        EXPECT_EQ(frame.Count(Reddish), inside) << "red outside the cube's box";
        scene().Destroy(cube);
    }
}

TEST_F(SceneRender, AHiddenPartAndAnEmptySceneDrawOnlyTheSky) {
    CameraAt({0.0f, 0.0f, -5.0f}, platform::VecZero);
    platform::GameObject& cube = Cube(platform::VecZero, platform::Colour(0xdd2222));
    cube.SetActive(false);
    const Frame frame = Draw();
    const glm::ivec3 sky = frame.At(0, 0);
    EXPECT_EQ(frame.Count([&](const glm::ivec3& c) { return c != sky; }), 0);
    EXPECT_EQ(renderer().Stats().meshes, 0);
}

TEST_F(SceneRender, EqualShapesAreDrawnInOneCall) {
    CameraAt({0.0f, 30.0f, -30.0f}, platform::VecZero);
    for (int i = 0; i < 300; ++i) {
        Cube({static_cast<float>(i % 20) - 10.0f, 0.0f, static_cast<float>(i / 20) - 7.0f},
             platform::Colour(0x3355cc));
    }
    (void)Draw();
    EXPECT_EQ(renderer().Stats().meshes, 300);
    EXPECT_EQ(renderer().Stats().drawCalls, 1);
}

// Parts wholly out of view (behind the camera, far aside) cost no drawing; a part whose centre
// is out of view but which reaches into it, straight or turned, still shows.
TEST_F(SceneRender, OnlyPartsOutOfViewAreLeftOut) {
    const platform::Camera& camera = CameraAt({0.0f, 0.0f, -5.0f}, platform::VecZero);
    Cube({0.0f, 0.0f, -20.0f}, platform::Colour(0xdd2222));
    Cube({60.0f, 0.0f, 0.0f}, platform::Colour(0xdd2222));
    (void)Draw();
    EXPECT_EQ(renderer().Stats().meshes, 0);

    platform::GameObject& beam = Cube({9.0f, 0.0f, 0.0f}, platform::Colour(0xdd2222));
    beam.transform().SetLocalScale({16.0f, 0.5f, 0.5f});
    platform::GameObject& pole = Cube({0.0f, 9.0f, 0.0f}, platform::Colour(0xdd2222));
    pole.transform().SetLocalScale({16.0f, 0.5f, 0.5f});
    pole.transform().SetRotation(platform::Euler(0.0f, 0.0f, 90.0f));
    ASSERT_GT(camera.WorldToScreenPoint({9.0f, 0.0f, 0.0f}).x, static_cast<float>(size_.x));
    const Frame frame = Draw();
    EXPECT_EQ(renderer().Stats().meshes, 2);
    const int y = static_cast<int>(camera.WorldToScreenPoint({2.0f, 0.0f, 0.0f}).y);
    EXPECT_TRUE(Reddish(frame.At(frame.width - 2, frame.height - 1 - y)));
    const int x = static_cast<int>(camera.WorldToScreenPoint({0.0f, 2.0f, 0.0f}).x);
    EXPECT_TRUE(Reddish(frame.At(x, 1)));
}

// A world-space panel turned edge-on to the camera: drawn as it stands it is a sliver; as a
// billboard it faces the camera whatever its rotation.
TEST_F(SceneRender, ABillboardFacesTheCamera) {
    const platform::Camera& camera = CameraAt({0.0f, 0.0f, -6.0f}, platform::VecZero);
    // The panel's area on screen when it faces the camera: 2 × 1 units.
    const glm::vec2 extent = glm::vec2(camera.WorldToScreenPoint({1.0f, 0.5f, 0.0f})) -
                             glm::vec2(camera.WorldToScreenPoint({-1.0f, -0.5f, 0.0f}));
    const float facing = std::abs(extent.x * extent.y);
    const auto green = [](const glm::ivec3& c) { return c.y > 150 && c.x < 100 && c.z < 100; };
    for (const bool billboard : {false, true}) {
        SCOPED_TRACE(billboard);
        platform::GameObject& canvasObject = scene().CreateObject("Label");
        canvasObject.transform().SetLocalScale(Vec3{0.01f});
        canvasObject.transform().SetRotation(platform::Euler(0.0f, 89.0f, 0.0f));
        auto& canvas =
            canvasObject.AddComponent<platform::Canvas>(platform::CanvasRenderMode::WorldSpace);
        canvas.rectTransform().SetSizeDelta({200.0f, 100.0f});
        if (billboard) {
            canvasObject.AddComponent<platform::Billboard>();
        }
        platform::GameObject& panel = scene().CreateObject("Panel", &canvasObject.transform());
        platform::RectTransform::Require(panel).Stretch();
        panel.AddComponent<platform::Image>().SetColor({0.1f, 0.9f, 0.2f, 1.0f});

        const Frame frame = Draw();
        const int drawn = frame.Count(green);
        if (billboard) {
            EXPECT_GT(drawn, static_cast<int>(facing * 0.9f));
            EXPECT_LT(drawn, static_cast<int>(facing * 1.1f));
            EXPECT_TRUE(green(frame.At(frame.width / 2, frame.height / 2)));
        } else {
            EXPECT_LT(drawn, static_cast<int>(facing * 0.1f));
        }
        scene().Destroy(canvasObject);
    }
}

// A world-space panel behind a box is hidden by it, unless its canvas is ordered above the world.
TEST_F(SceneRender, AWorldCanvasOrderedAboveTheWorldIsDrawnOverWhatStandsInFront) {
    CameraAt({0.0f, 0.0f, -6.0f}, platform::VecZero);
    Cube({0.0f, 0.0f, -2.0f}, platform::Colour(0x808080)).transform().SetLocalScale(Vec3{3.0f});
    const auto green = [](const glm::ivec3& c) { return c.y > 150 && c.x < 100 && c.z < 100; };
    for (const int order : {0, 1}) {
        SCOPED_TRACE(order);
        platform::GameObject& canvasObject = scene().CreateObject("Label");
        canvasObject.transform().SetLocalScale(Vec3{0.01f});
        auto& canvas =
            canvasObject.AddComponent<platform::Canvas>(platform::CanvasRenderMode::WorldSpace);
        canvas.rectTransform().SetSizeDelta({100.0f, 100.0f});
        canvas.SetSortOrder(order);
        platform::GameObject& panel = scene().CreateObject("Panel", &canvasObject.transform());
        platform::RectTransform::Require(panel).Stretch();
        panel.AddComponent<platform::Image>().SetColor({0.1f, 0.9f, 0.2f, 1.0f});
        const Frame frame = Draw();
        EXPECT_EQ(green(frame.At(frame.width / 2, frame.height / 2)), order > 0);
        scene().Destroy(canvasObject);
    }
}

// The renderer draws the lights and lines that are switched on and no others.
TEST_F(SceneRender, SpotLightsAndLinesShowOnlyWhileSwitchedOn) {
    CameraAt({0.0f, 4.0f, -6.0f}, platform::VecZero);
    Cube({0.0f, -0.5f, 0.0f}, platform::Colour(0x808080))
        .transform()
        .SetLocalScale({8.0f, 1.0f, 8.0f});
    platform::GameObject& lamp = scene().CreateObject("Lamp");
    lamp.transform().SetPosition({0.0f, 5.0f, 0.0f});
    lamp.transform().SetRotation(platform::LookRotation({0.0f, -1.0f, 0.01f}));
    auto& light = lamp.AddComponent<platform::SpotLight>();
    light.SetSpotAngle(60.0f);
    light.SetIntensity(3.0f);
    platform::GameObject& streak = scene().CreateObject("Streak");
    auto& line = streak.AddComponent<platform::LineRenderer>();
    line.SetPositions({{-2.0f, 1.0f, 0.0f}, {2.0f, 1.0f, 0.0f}});
    line.SetStartWidth(0.3f);
    line.SetEndWidth(0.3f);
    line.SetColours({0.9f, 0.1f, 0.1f, 1.0f}, {0.9f, 0.1f, 0.1f, 1.0f});

    const auto brightness = [](const Frame& frame) {
        const glm::ivec3 c = frame.At(frame.width / 2, frame.height * 3 / 4);
        return c.x + c.y + c.z;
    };
    const Frame on = Draw();
    light.SetEnabled(false);
    streak.SetActive(false);
    const Frame off = Draw();
    light.SetEnabled(true);
    streak.SetActive(true);
    const Frame again = Draw();

    EXPECT_GT(on.Count(Reddish), 100);
    EXPECT_EQ(off.Count(Reddish), 0);
    EXPECT_EQ(again.Count(Reddish), on.Count(Reddish));
    EXPECT_GT(brightness(on), brightness(off) + 60);
    EXPECT_EQ(brightness(again), brightness(on));
}

}  // namespace
