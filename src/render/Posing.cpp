/*
 * Boils an animator's blended clips down to a few numbers and turns them into a rotation for a
 * body part. ReadPose sorts clips by name into stepping, striking and falling, and takes aiming
 * from layer names. LimbMatrix then combines those numbers with the part's own place and size.
 * Neither keeps state, so one BodyPose can serve the parts of a model.
 */
#include "render/Posing.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/animation/Animator.h"

namespace render {

using platform::Limb;
using platform::Mat4;
using platform::Vec3;

namespace {

bool Has(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Read from right to left: the pivot moves to the origin, the turn is made about the x axis, and
// the pivot moves back, so the pivot point itself stays put.
Mat4 TurnAbout(const Vec3& pivot, float degrees) {
    return glm::translate(Mat4(1.0f), pivot) *
           glm::rotate(Mat4(1.0f), degrees * platform::Deg2Rad, platform::VecRight) *
           glm::translate(Mat4(1.0f), -pivot);
}

}  // namespace

BodyPose ReadPose(const platform::AnimatorPose& pose) {
    BodyPose body;
    float phaseWeight = 0.0f;
    for (const platform::AnimatorPoseLayer& layer : pose.layers) {
        // An aiming layer gives its weight alone; its clips are not read, so they cannot add to
        // the steps.
        if (Has(layer.name, "Pistol") || Has(layer.name, "Rifle")) {
            body.aim = std::max(body.aim, layer.weight);
            continue;
        }
        for (const platform::AnimatorPoseClip& clip : pose.Clips(layer)) {
            const float weight = clip.weight * layer.weight;
            const bool runs = Has(clip.clip, "Run");
            if (runs || Has(clip.clip, "Walk") || Has(clip.clip, "Strafe")) {
                body.gaitWeight += weight;
                body.gaitSwing += weight * (runs ? 42.0f : 28.0f);
                // The phase comes from the heaviest stepping clip, since phases wrap: averaging
                // 0.95 and 0.05 would give 0.5, the opposite side of the step.
                if (weight > phaseWeight) {
                    phaseWeight = weight;
                    body.gaitPhase = clip.phase;
                }
            } else if (Has(clip.clip, "Attack")) {
                // The sine makes the blow rise from zero, peak halfway through the clip and return
                // to zero at its end.
                body.strike = std::max(body.strike, weight * std::sin(clip.phase * platform::Pi));
            } else if (Has(clip.clip, "Death")) {
                body.fall = std::max(body.fall, weight * std::min(1.0f, clip.phase * 3.0f));
            }
        }
    }
    // The average uses the unclamped sum, so this must precede the clamp. Walk and run at full
    // weight each give (28 + 42) / 2 = 35 degrees.
    if (body.gaitWeight > 0.0f) {
        body.gaitSwing /= body.gaitWeight;
    }
    body.gaitWeight = std::min(body.gaitWeight, 1.0f);
    return body;
}

Mat4 LimbMatrix(const BodyPose& pose, const platform::MeshRenderer& part) {
    if (part.limb == Limb::None) {
        return Mat4(1.0f);
    }
    // Falling backwards: about the feet, the x axis.
    const Mat4 fall = TurnAbout(platform::VecZero, -85.0f * pose.fall);
    // Limbs hang from the middle of their top face, given in the model's space before it falls.
    const Vec3 top = part.offset + Vec3{0.0f, part.size.y * 0.5f, 0.0f};
    const float swing =
        pose.gaitWeight * pose.gaitSwing * std::sin(2.0f * platform::Pi * pose.gaitPhase);
    float degrees = 0.0f;
    switch (part.limb) {
        case Limb::LeftLeg:
            degrees = swing;
            break;
        case Limb::RightLeg:
            degrees = -swing;
            break;
        case Limb::LeftArm:
        case Limb::RightArm: {
            // Arms swing against the leg on the same side. At full weight, 28 degrees and phase
            // 0.25, the left leg turns 28 and the left arm -28.
            const float free = part.limb == Limb::LeftArm ? -swing : swing;
            const float raised = -55.0f;
            // Aiming replaces the swing, then a strike replaces that result. With aim 1 and strike
            // 0.5 the arm stands at -55 * 0.5 - 50 = -77.5 degrees.
            degrees = free * (1.0f - pose.aim) + raised * pose.aim;
            degrees = degrees * (1.0f - pose.strike) - 100.0f * pose.strike;
            break;
        }
        default:
            break;
    }
    // The limb turns first and the fall carries the result along; limbs without a case of their
    // own only fall.
    return fall * TurnAbout(top, degrees);
}

}  // namespace render
