/*
 * Draws small 3D scenes in a hidden window and checks them by pixel colour, by the renderer's
 * counters and, for posed models, by the matrices the parts were drawn with. The fixture gives
 * each test a fresh 320 × 240 window, renderer and engine. A test places a camera and parts, then
 * calls Draw, which steps the engine by 1/60 s, renders and reads the pixels back, so a change to
 * the scene can show only in a later Draw. Frames own their pixels and can be kept and compared,
 * while the counters and drawn instances are read from the renderer and tell of the latest Draw.
 */
#include <algorithm>
#include <cmath>

#include "RenderFixture.h"
#include "platform/effects/LineRenderer.h"
#include "platform/effects/SpotLight.h"
#include "platform/graphics/Billboard.h"
#include "platform/graphics/Graphics.h"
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
    // The view direction is the difference of the two points, so they must not coincide. The
    // camera is returned so that a test can project world points and find the pixels to look at.
    platform::Camera& CameraAt(const Vec3& position, const Vec3& lookAt) {
        platform::GameObject& object = scene().CreateObject("Camera");
        object.transform().SetPosition(position);
        object.transform().SetRotation(platform::LookRotation(lookAt - position));
        return object.AddComponent<platform::Camera>(true);
    }
    // The box has side 1 and is centred on `at`, so it reaches 0.5 each way until the caller
    // scales it. The object is returned for scaling, hiding or destroying.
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
        // The three low bits of `corner` choose the sign on x, y and z: 5 is binary 101 and gives
        // (+0.5, -0.5, +0.5).
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 offset{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f,
                              corner & 4 ? 0.5f : -0.5f};
            const glm::vec2 p{camera.WorldToScreenPoint(at + offset)};
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        const glm::ivec2 centre{(lo + hi) * 0.5f};
        EXPECT_TRUE(Reddish(frame.At(centre.x, centre.y)));
        // The margins make up for the cast's truncation and for Count leaving out its upper bound:
        // 100.7 to 140.3 becomes columns 99 to 141. The box has to stay on the screen, since
        // Frame::At checks no bounds.
        const int inside =
            frame.Count(Reddish, static_cast<int>(lo.x) - 1, static_cast<int>(lo.y) - 1,
                        static_cast<int>(hi.x) + 2, static_cast<int>(hi.y) + 2);
        // A cube's outline does not fill the rectangle around its corners, so 40% of that area is
        // enough.
        EXPECT_GT(inside, static_cast<int>((hi.x - lo.x) * (hi.y - lo.y) * 0.4f));
        EXPECT_EQ(frame.Count(Reddish), inside) << "red outside the cube's box";
        // The whole-frame count needs one red cube at a time, so each goes before the next is
        // placed.
        scene().Destroy(cube);
    }
}

TEST_F(SceneRender, AHiddenPartAndAnEmptySceneDrawOnlyTheSky) {
    CameraAt({0.0f, 0.0f, -5.0f}, platform::VecZero);
    platform::GameObject& cube = Cube(platform::VecZero, platform::Colour(0xdd2222));
    // The cube sits exactly where the camera looks, so it would cover the middle of the frame if
    // it were drawn.
    cube.SetActive(false);
    const Frame frame = Draw();
    // One corner pixel stands for the whole sky, so the count below also requires the sky to be a
    // single flat colour.
    const glm::ivec3 sky = frame.At(0, 0);
    EXPECT_EQ(frame.Count([&](const glm::ivec3& c) { return c != sky; }), 0);
    EXPECT_EQ(renderer().Stats().meshes, 0);
}

TEST_F(SceneRender, EqualShapesAreDrawnInOneCall) {
    CameraAt({0.0f, 30.0f, -30.0f}, platform::VecZero);
    // A grid of 20 columns and 15 rows, one unit apart: i = 299 gives column 19 and row 14, so x =
    // 9 and z = 7. All of it must be in view, or the mesh count falls short of 300.
    for (int i = 0; i < 300; ++i) {
        Cube({static_cast<float>(i % 20) - 10.0f, 0.0f, static_cast<float>(i / 20) - 7.0f},
             platform::Colour(0x3355cc));
    }
    (void)Draw();
    EXPECT_EQ(renderer().Stats().meshes, 300);
    EXPECT_EQ(renderer().Stats().shadowCasters, 300);
    EXPECT_EQ(renderer().Stats().drawCalls, 2) << "one into the shadow map, one into the view";
    renderer().SetCastShadows(false);
    (void)Draw();
    EXPECT_EQ(renderer().Stats().drawCalls, 1);
}

// Parts wholly out of view (behind the camera, far aside) cost no drawing; a part whose centre
// is out of view but which reaches into it, straight or turned, still shows.
TEST_F(SceneRender, OnlyPartsOutOfViewAreLeftOut) {
    // The camera looks along +z from z = -5, so the cube at z = -20 is behind it and the one at x
    // = 60 is far to the side.
    const platform::Camera& camera = CameraAt({0.0f, 0.0f, -5.0f}, platform::VecZero);
    Cube({0.0f, 0.0f, -20.0f}, platform::Colour(0xdd2222));
    Cube({60.0f, 0.0f, 0.0f}, platform::Colour(0xdd2222));
    (void)Draw();
    EXPECT_EQ(renderer().Stats().meshes, 0);

    // Centred at x = 9 and 16 long, the beam runs from x = 1 to 17, so only its near end reaches
    // into the view.
    platform::GameObject& beam = Cube({9.0f, 0.0f, 0.0f}, platform::Colour(0xdd2222));
    beam.transform().SetLocalScale({16.0f, 0.5f, 0.5f});
    platform::GameObject& pole = Cube({0.0f, 9.0f, 0.0f}, platform::Colour(0xdd2222));
    pole.transform().SetLocalScale({16.0f, 0.5f, 0.5f});
    // The pole is long on its own x axis; the quarter turn about z stands it upright, from y = 1
    // to 17. A test of its bounds that ignored rotation would get this part wrong.
    pole.transform().SetRotation(platform::Euler(0.0f, 0.0f, 90.0f));
    // Makes sure the beam's centre really is off the screen; otherwise the case would prove
    // nothing about parts that merely reach in.
    ASSERT_GT(camera.WorldToScreenPoint({9.0f, 0.0f, 0.0f}).x, static_cast<float>(size_.x));
    const Frame frame = Draw();
    // The two cubes from before are still in the scene and must still be left out, hence 2 and not
    // 4.
    EXPECT_EQ(renderer().Stats().meshes, 2);
    // The beam lies parallel to the screen's width, so any point on its axis gives the row; the
    // pixel tested is near the right edge. The pole is checked the same way by its column, near
    // the top edge.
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
    // The panel's plane is square to the view, so two opposite corners give its area. The absolute
    // value drops the sign that comes from the direction of the screen's axes.
    const float facing = std::abs(extent.x * extent.y);
    const auto green = [](const glm::ivec3& c) { return c.y > 150 && c.x < 100 && c.z < 100; };
    for (const bool billboard : {false, true}) {
        SCOPED_TRACE(billboard);
        platform::GameObject& canvasObject = scene().CreateObject("Label");
        canvasObject.transform().SetLocalScale(Vec3{0.01f});
        // At 89° only cos 89°, about 1.7%, of the panel's width faces the camera, well below the
        // 10% allowed for the plain panel. The canvas is 200 × 100 at a scale of 0.01, which gives
        // the 2 × 1 units measured above.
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
        // Both passes put their label in the same place, so the first must be gone before the
        // second is counted.
        scene().Destroy(canvasObject);
    }
}

// A world-space panel behind a box is hidden by it, unless its canvas is ordered above the world.
TEST_F(SceneRender, AWorldCanvasOrderedAboveTheWorldIsDrawnOverWhatStandsInFront) {
    CameraAt({0.0f, 0.0f, -6.0f}, platform::VecZero);
    // The box spans z = -3.5 to -0.5 and is 3 wide, so it covers the one-unit panel at z = 0 from
    // a camera at z = -6.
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
    // The small z part keeps the direction off the exact vertical, where world up no longer
    // settles which way the sides point.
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

    // Sums the channels of a pixel in the lower half of the frame. The camera aims at the origin
    // and the line runs one unit above it, so the line falls in the upper half and does not
    // disturb this sample.
    const auto brightness = [](const Frame& frame) {
        const glm::ivec3 c = frame.At(frame.width / 2, frame.height * 3 / 4);
        return c.x + c.y + c.z;
    };
    const Frame on = Draw();
    // The two switches differ on purpose of coverage: the light goes off by its component, the
    // line by its whole object. Both must come back exactly as they were in the third frame.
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

namespace {

// A ground slab under a post, the sun straight overhead: the ground beside the post is lit, the
// ground under a raised slab beside it is in its cast shadow, seen from a camera that looks past
// both. Without the shadow map the blob shadows stand in.
TEST_F(SceneRender, TheSunCastsShadowsOnTheGroundFromWhatStandsAboveIt) {
    // With the sun almost vertical, the roof's shadow lies right below it, over about x = 1.5 to
    // 3.5 and z = -1 to 1, with `shaded` at its middle.
    engine().graphics().lightDirection = Vec3{0.0f, -1.0f, 0.0001f};
    // The sight line to `shaded` passes the roof's height, y = 2.5, at about z = -1.9, in front of
    // the roof's edge at z = -1, so the sample is ground and not roof.
    const platform::Camera& camera = CameraAt({0.0f, 9.0f, -7.0f}, platform::VecZero);
    Cube({0.0f, -0.5f, 0.0f}, platform::Colour(0xc8c8c8))
        .transform()
        .SetLocalScale({14.0f, 1.0f, 14.0f});
    platform::GameObject& roof = Cube({2.5f, 2.5f, 0.0f}, platform::Colour(0x4060c0));
    roof.transform().SetLocalScale({2.0f, 0.2f, 2.0f});
    const auto pixel = [&](const Frame& frame, const Vec3& at) {
        const glm::vec3 p = camera.WorldToScreenPoint(at);
        const glm::ivec3 c =
            frame.At(static_cast<int>(p.x), frame.height - 1 - static_cast<int>(p.y));
        return c.x + c.y + c.z;
    };
    const Vec3 shaded{2.5f, 0.0f, 0.0f};
    const Vec3 open{-2.5f, 0.0f, 0.0f};
    // Without a shadow map in use, the blob shadows would be what the next checks measure.
    ASSERT_GT(renderer().ShadowMapSize(), 0);
    ASSERT_TRUE(renderer().CastsShadows());
    const Frame cast = Draw();
    EXPECT_GT(renderer().Stats().shadowCasters, 0);
    EXPECT_LT(pixel(cast, shaded), pixel(cast, open) - 90) << "the roof's shadow on the ground";
    EXPECT_EQ(pixel(cast, open), pixel(cast, {-4.0f, 0.0f, 2.0f})) << "open ground is lit alike";

    // Moved away, the roof takes its shadow with it; the lit ground does not shade itself.
    // A frame shows the shadows of the frame before.
    roof.transform().SetPosition({-40.0f, 2.5f, 0.0f});
    // The Draw inside this check is also the frame that lets the shadow catch up. Without it,
    // `moved` would still show the roof's old shadow.
    EXPECT_LT(pixel(Draw(), shaded), pixel(cast, open) - 90);
    const Frame moved = Draw();
    EXPECT_EQ(pixel(moved, shaded), pixel(moved, open));

    // Without the shadow map nothing is cast; a part marked for it drops a blob.
    roof.transform().SetPosition({2.5f, 2.5f, 0.0f});
    renderer().SetCastShadows(false);
    // The mark alone must not bring the part into the shadow map while that is off, so the caster
    // count stays 0. The blob need only darken the ground by 20, against 90 for a cast shadow.
    roof.GetComponent<platform::MeshRenderer>()->castsShadow = true;
    const Frame blob = Draw();
    EXPECT_EQ(renderer().Stats().shadowCasters, 0);
    EXPECT_LT(pixel(blob, shaded), pixel(blob, open) - 20);
}

}  // namespace

#include <glm/gtc/matrix_transform.hpp>

#include "level/FigureAnimation.h"
#include "platform/animation/Animator.h"
#include "render/Posing.h"

namespace {

// A turn about x through `pivot`, as a posed part turns.
platform::Mat4 TurnAboutX(const Vec3& pivot, float degrees) {
    // Read from right to left: the pivot moves to the origin, the turn is made, and the pivot
    // moves back, so the pivot itself stays put. With pivot (0, 1, 0) and 90°, the origin goes to
    // (0, 1, -1).
    return glm::translate(platform::Mat4(1.0f), pivot) *
           glm::rotate(platform::Mat4(1.0f), degrees * platform::Deg2Rad, platform::VecRight) *
           glm::translate(platform::Mat4(1.0f), -pivot);
}

// Walking and falling models, parts on the animator's object and on a turned child: every
// part's instance is the model space's pose applied part by part, as the pose reads.
TEST_F(SceneRender, PosedPartsAreDrawnWhereTheirPoseAndPlacementPutThem) {
    CameraAt({0.0f, 12.0f, -12.0f}, platform::VecZero);
    // Filled in creation order, five parts to a model. The checks below rely on it: parts[i] is
    // matched with drawn[i], and its animator is animators[i / 5].
    std::vector<platform::MeshRenderer*> parts;
    std::vector<platform::Animator*> animators;
    for (int i = 0; i < 3; ++i) {
        platform::GameObject& model = scene().CreateObject("Model");
        model.transform().SetPosition({-3.0f + 3.0f * i, 0.0f, 0.0f});
        model.transform().SetRotation(platform::Euler(0.0f, 40.0f * i, 0.0f));
        auto& animator = model.AddComponent<platform::Animator>(level::MonsterAnimatorController());
        // The middle model stands still while the outer two walk; the last one later dies in
        // mid-walk, so its gait and fall can be mixed.
        animator.SetBool("IsMoving", i != 1);
        animator.SetFloat("Speed", 2.0f);
        animators.push_back(&animator);
        platform::GameObject& hand = scene().CreateObject("Hand", &model.transform());
        hand.transform().SetLocalPosition({0.3f, 0.2f, 0.1f});
        hand.transform().SetLocalRotation(platform::Euler(0.0f, 30.0f, 10.0f));
        const std::pair<platform::GameObject*, platform::Limb> placed[] = {
            {&model, platform::Limb::Body},     {&model, platform::Limb::LeftLeg},
            {&model, platform::Limb::RightArm}, {&hand, platform::Limb::LeftArm},
            {&hand, platform::Limb::None},
        };
        for (const auto& [object, limb] : placed) {
            auto& part =
                platform::AddPart(*object, platform::Shape::Box, platform::Colour(0x808080),
                                  {0.2f, 0.6f, 0.2f}, {0.1f, 1.0f, 0.05f});
            part.limb = limb;
            parts.push_back(&part);
        }
    }
    // Twenty frames are a third of a second, time for the walk to blend in. The 15 after the death
    // give a quarter second of falling. The last lines of the test check that both poses were
    // really reached.
    for (int frame = 0; frame < 20; ++frame) {
        (void)Draw();
    }
    animators[2]->SetBool("IsDead", true);
    for (int frame = 0; frame < 15; ++frame) {
        (void)Draw();
    }
    // The instances and the poses read below must come from the same frame, so nothing may be
    // drawn in between. If a part were culled, the indices would no longer match, hence the size
    // check first.
    const std::vector<render::Renderer::Instance>& drawn =
        renderer().DrawnInstances(platform::Shape::Box);
    ASSERT_EQ(drawn.size(), parts.size());
    float moved = 0.0f;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(i);
        const platform::MeshRenderer& part = *parts[i];
        const platform::Animator& animator = *animators[i / 5];
        const render::BodyPose pose = render::ReadPose(animator.pose());
        // Limbs swing about their top, the whole model falls back about its feet.
        const float swing =
            pose.gaitWeight * pose.gaitSwing * std::sin(2.0f * platform::Pi * pose.gaitPhase);
        // Stays 0 for the body, which takes part only in the fall, and for a part with no limb,
        // which is not posed at all.
        float degrees = 0.0f;
        if (part.limb == platform::Limb::LeftLeg) {
            degrees = swing;
        } else if (part.limb == platform::Limb::LeftArm || part.limb == platform::Limb::RightArm) {
            // The left arm swings against the left leg and the right arm with it. Aiming then
            // blends the swing towards -55°, and striking blends that result towards -100°. With a
            // free swing of 20°, aim 0.5 and strike 0.5: 10 - 27.5 = -17.5, then -8.75 - 50 =
            // -58.75.
            const float free = part.limb == platform::Limb::LeftArm ? -swing : swing;
            degrees = (free * (1.0f - pose.aim) - 55.0f * pose.aim) * (1.0f - pose.strike) -
                      100.0f * pose.strike;
        }
        // The limb turns about its top first and the fall about the model's origin comes after;
        // swapped, the limb would turn about a point that the fall has already left behind.
        const platform::Mat4 limb =
            part.limb == platform::Limb::None
                ? platform::Mat4(1.0f)
                : TurnAboutX(platform::VecZero, -85.0f * pose.fall) *
                      TurnAboutX(part.offset + Vec3{0.0f, part.size.y * 0.5f, 0.0f}, degrees);
        const platform::Mat4 space = animator.transform().localToWorldMatrix();
        // Takes the part's world placement into the animator's space, poses it there and brings it
        // back. Parts on the turned hand therefore swing about the model's x axis, not the hand's.
        const platform::Mat4 expected = space * limb * glm::inverse(space) *
                                        part.transform().localToWorldMatrix() * part.LocalMatrix();
        for (int c = 0; c < 4; ++c) {
            for (int r = 0; r < 4; ++r) {
                EXPECT_NEAR(drawn[i].model[c][r], expected[c][r], 1e-4f) << c << "," << r;
            }
        }
        // Column 3 of a matrix is its translation, so this adds up how far each part's centre is
        // from its unposed place. It keeps the test from passing when every pose is still at rest.
        moved += glm::length(Vec3(expected[3]) -
                             Vec3(part.transform().localToWorldMatrix() * part.LocalMatrix()[3]));
    }
    EXPECT_GT(moved, 1.0f) << "the poses moved the parts";
    EXPECT_GT(render::ReadPose(animators[0]->pose()).gaitWeight, 0.5f);
    EXPECT_GT(render::ReadPose(animators[2]->pose()).fall, 0.2f);
}

}  // namespace

namespace {

// A part's flash draws it towards white, all the way at 1, and its own colour again at 0.
TEST_F(SceneRender, AFlashingPartIsDrawnTowardsWhite) {
    CameraAt({0.0f, 1.5f, -5.0f}, platform::VecZero);
    auto* part =
        Cube(platform::VecZero, platform::Colour(0xdd2222)).GetComponent<platform::MeshRenderer>();
    const auto centre = [](const Frame& frame) {
        return frame.At(frame.width / 2, frame.height / 2);
    };
    const glm::ivec3 plain = centre(Draw());
    part->flash = 1.0f;
    const glm::ivec3 white = centre(Draw());
    part->flash = 0.5f;
    const glm::ivec3 half = centre(Draw());
    part->flash = 0.0f;
    EXPECT_TRUE(Reddish(plain));
    EXPECT_GT(std::min({white.x, white.y, white.z}), 235);
    // Green is compared because the part's red is high from the start and has little room to rise,
    // while its green has a long way to go to white.
    EXPECT_GT(half.y, plain.y + 60);
    EXPECT_LT(half.y, white.y - 60);
    // The exact match shows that a flash leaves nothing behind in the part's colour.
    EXPECT_EQ(centre(Draw()), plain);
}

}  // namespace
