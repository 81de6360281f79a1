// The parts of the renderer that need no OpenGL: how poses move limbs, and text decoding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "render/Font.h"
#include "render/Posing.h"

namespace {

using platform::Limb;
using platform::Vec3;

// One layer with the given clips, as the animator reports them.
platform::AnimatorPose Pose(std::vector<platform::AnimatorPoseClip> clips,
                            std::string_view layer = "Base Layer", float layerWeight = 1.0f) {
    platform::AnimatorPose pose;
    pose.clips = std::move(clips);
    platform::AnimatorPoseLayer base;
    base.name = layer;
    base.weight = layerWeight;
    // Counted from pose.clips, because the parameter was moved from above. The layer claims the
    // whole clip list, which holds for a pose with a single layer.
    base.clipCount = static_cast<std::uint32_t>(pose.clips.size());
    pose.layers.push_back(base);
    return pose;
}

platform::AnimatorPoseClip Clip(std::string_view name, float phase, float weight = 1.0f) {
    platform::AnimatorPoseClip clip;
    clip.clip = name;
    clip.phase = phase;
    clip.weight = weight;
    return clip;
}

class Posing : public ::testing::Test {
protected:
    // A limb hanging from y 1.4 down to 0.8, like an arm; the legs hang from 0.8 to the ground.
    platform::MeshRenderer& Part(Limb limb) {
        const bool leg = limb == Limb::LeftLeg || limb == Limb::RightLeg;
        auto& part =
            platform::AddPart(object_, platform::Shape::Box, platform::Vec4{1.0f},
                              {0.2f, leg ? 0.8f : 0.6f, 0.2f}, {0.0f, leg ? 0.4f : 1.1f, 0.0f});
        part.limb = limb;
        return part;
    }
    // Where the lower end of a part goes under a pose.
    static Vec3 LowerEnd(const render::BodyPose& pose, const platform::MeshRenderer& part) {
        // The offset is the centre of the part, so half its height leads to the lower end: for an
        // arm, 1.1 - 0.3 = 0.8.
        const Vec3 end = part.offset - Vec3{0.0f, part.size.y * 0.5f, 0.0f};
        // The fourth component is 1 so that the matrix's translation applies as well as its
        // rotation.
        return Vec3(render::LimbMatrix(pose, part) * glm::vec4(end, 1.0f));
    }

    platform::Engine engine_;
    // Must stay declared after engine_, whose scene creates it; members are initialised in order
    // of declaration.
    platform::GameObject& object_ = engine_.scene().CreateObject("Model");
};

TEST_F(Posing, WalkingSwingsTheLegsAgainstEachOtherAndTheArmsAgainstTheLegs) {
    auto& left = Part(Limb::LeftLeg);
    auto& right = Part(Limb::RightLeg);
    auto& leftArm = Part(Limb::LeftArm);
    const render::BodyPose still = render::ReadPose(Pose({Clip("Idle", 0.25f)}));
    // An exact comparison: a clip that does not walk must leave the limb matrix as the identity,
    // not merely close to it.
    EXPECT_EQ(render::LimbMatrix(still, left), platform::Mat4(1.0f));

    const render::BodyPose walking = render::ReadPose(Pose({Clip("Walk Forward", 0.25f)}));
    EXPECT_FLOAT_EQ(walking.gaitWeight, 1.0f);
    const float leftFoot = LowerEnd(walking, left).z;
    const float rightFoot = LowerEnd(walking, right).z;
    // A quarter of the way through the cycle the feet are well apart. Without this check, legs
    // that never moved would pass the next one, since 0 equals -0.
    EXPECT_GT(std::abs(leftFoot), 0.2f);
    EXPECT_NEAR(leftFoot, -rightFoot, 1e-4f);
    // The product is negative only when arm and leg are on opposite sides of z 0.
    EXPECT_LT(LowerEnd(walking, leftArm).z * leftFoot, 0.0f)
        << "the left arm swings against the left leg";
    // Half a cycle later the feet have changed places; running swings further than walking.
    const render::BodyPose later = render::ReadPose(Pose({Clip("Walk Forward", 0.75f)}));
    // Phase 0.75 is 0.25 plus half a cycle, so the left foot must now be where the right one was.
    EXPECT_NEAR(LowerEnd(later, left).z, rightFoot, 1e-4f);
    const render::BodyPose running = render::ReadPose(Pose({Clip("Run Forward", 0.25f)}));
    EXPECT_GT(std::abs(LowerEnd(running, left).z), std::abs(leftFoot));
}

TEST_F(Posing, AHeldGunRaisesTheArmsForwardAndDeathLaysTheBodyDown) {
    auto& arm = Part(Limb::RightArm);
    auto& body = Part(Limb::Body);
    auto holding = Pose({Clip("Pistol Hold", 0.0f)}, "Pistol Layer", 1.0f);
    const render::BodyPose aiming = render::ReadPose(holding);
    EXPECT_FLOAT_EQ(aiming.aim, 1.0f);
    // The hand hangs at z 0 when at rest, and positive z is forward. The arm is only 0.6 long, so
    // passing 0.4 takes most of its length.
    EXPECT_GT(LowerEnd(aiming, arm).z, 0.4f);
    // Aiming may move the arms but has to leave the trunk exactly where it was.
    EXPECT_EQ(render::LimbMatrix(aiming, body), platform::Mat4(1.0f));

    // The body part gets the same box as an arm, from y 0.8 to 1.4, so this follows the middle of
    // its upper face.
    const auto top = [&](const render::BodyPose& pose) {
        return Vec3(render::LimbMatrix(pose, body) * glm::vec4(0.0f, 1.4f, 0.0f, 1.0f));
    };
    const render::BodyPose falling = render::ReadPose(Pose({Clip("Death", 0.1f)}));
    // The fall is complete by the middle of the clip, while at phase 0.1 it has only begun.
    const render::BodyPose fallen = render::ReadPose(Pose({Clip("Death", 0.5f)}));
    EXPECT_GT(falling.fall, 0.0f);
    EXPECT_FLOAT_EQ(fallen.fall, 1.0f);
    EXPECT_LT(top(falling).y, 1.4f);
    EXPECT_LT(top(fallen).y, 0.2f) << "lying on the ground";
    // Negative z is behind the figure. A point 1.4 above the ground ends near z -1.4 when the body
    // lies flat, so -1.2 leaves a little room.
    EXPECT_LT(top(fallen).z, -1.2f) << "fallen backwards";
}

TEST(Utf8, DecodesCodePointsAndReplacesBrokenSequences) {
    struct Case {
        std::string text;
        std::vector<std::uint32_t> expected;
    };
    // A broken sequence gives U+FFFD and decoding goes on at the next unread byte: in the last
    // case the bracket survives as itself, and the stray byte after it gets a replacement of its
    // own. A hex escape ends at the first character that is not a hex digit, so the x after the
    // bad lead byte is separate text.
    const Case cases[] = {
        {"Ab 7", {'A', 'b', ' ', '7'}},
        {"\xC3\xA9", {0xE9}},                     // é
        {"\xE2\x82\xAC", {0x20AC}},               // €
        {"\xF0\x9F\x92\xB0", {0x1F4B0}},          // a four-byte sign
        {"\xC3", {0xFFFD}},                       // cut short
        {"\xFFx", {0xFFFD, 'x'}},                 // no such lead byte
        {"\xE2\x28\xA1", {0xFFFD, '(', 0xFFFD}},  // a bad continuation
    };
    for (const Case& c : cases) {
        EXPECT_EQ(render::DecodeUtf8(c.text), c.expected) << c.text;
    }
}

}  // namespace
