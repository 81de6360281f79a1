/*
 * Turns the weighted clips of an animator into the matrices that swing a model's parts. ReadPose
 * folds the layers into a few amounts, TurnsOf makes one angle per limb from them, and LimbMatrix
 * places a single part by its limb's angle. The middle result, PoseTurns, holds cosines and sines,
 * so that a caller with many parts pays for the trigonometry once.
 */
#include "render/Posing.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/animation/Animator.h"

namespace render {

using platform::Limb;
using platform::Mat4;
using platform::Vec3;

namespace {

bool Has(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace

BodyPose ReadPose(const platform::AnimatorPose& pose) {
    BodyPose body;
    float phaseWeight = 0.0f;
    for (const platform::AnimatorPoseLayer& layer : pose.layers) {
        // An aiming layer counts by its own weight alone: its clips are skipped, so a clip named
        // "Run" there adds no gait.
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
                // Phases are not averaged, since 0.95 and 0.05 would meet at 0.5, half a cycle
                // away; the heaviest stepping clip sets the phase.
                if (weight > phaseWeight) {
                    phaseWeight = weight;
                    body.gaitPhase = clip.phase;
                }
            } else if (Has(clip.clip, "Attack")) {
                body.strike = std::max(body.strike, weight * std::sin(clip.phase * platform::Pi));
            } else if (Has(clip.clip, "Death")) {
                body.fall = std::max(body.fall, weight * std::min(1.0f, clip.phase * 3.0f));
            }
        }
    }
    if (body.gaitWeight > 0.0f) {
        // Averaged before the clamp below: Walk and Run at 0.8 each sum to 56 over 1.6, giving 35
        // degrees. Clamping first would give 56.
        body.gaitSwing /= body.gaitWeight;
    }
    body.gaitWeight = std::min(body.gaitWeight, 1.0f);
    return body;
}

PoseTurns TurnsOf(const BodyPose& pose) {
    const float swing =
        pose.gaitWeight * pose.gaitSwing * std::sin(2.0f * platform::Pi * pose.gaitPhase);
    const float fall = -85.0f * pose.fall;
    const float arm = 1.0f - pose.aim;
    const auto armTurn = [&](float free) {
        // Strike overrides aim, and aim overrides the free swing: full aim gives -55 degrees, a
        // full strike -100 whatever the aim.
        return (free * arm - 55.0f * pose.aim) * (1.0f - pose.strike) - 100.0f * pose.strike;
    };
    std::array<float, 7> degrees{};
    // Opposite legs swing opposite ways, and each arm against the leg on its side. Limbs not set
    // here stay at 0 and turn with the fall alone.
    degrees[static_cast<std::size_t>(Limb::LeftLeg)] = swing;
    degrees[static_cast<std::size_t>(Limb::RightLeg)] = -swing;
    degrees[static_cast<std::size_t>(Limb::LeftArm)] = armTurn(-swing);
    degrees[static_cast<std::size_t>(Limb::RightArm)] = armTurn(swing);
    PoseTurns turns;
    for (std::size_t limb = 0; limb < degrees.size(); ++limb) {
        // A limb turns about its top and then with the whole model as it falls.
        const float radians = (degrees[limb] + fall) * platform::Deg2Rad;
        turns.turns[limb] = {std::cos(radians), std::sin(radians)};
    }
    turns.fallCos = std::cos(fall * platform::Deg2Rad);
    turns.fallSin = std::sin(fall * platform::Deg2Rad);
    return turns;
}

Mat4 LimbMatrix(const PoseTurns& turns, const platform::MeshRenderer& part) {
    if (part.limb == Limb::None) {
        return Mat4(1.0f);
    }
    // The fall about the feet after the limb's own turn about its top: both about x, so one
    // turn by their sum, moved by the limb's pivot turned by the fall.
    const platform::Vec2 turn = turns.turns[static_cast<std::size_t>(part.limb)];
    const float y = part.offset.y + part.size.y * 0.5f;
    const float z = part.offset.z;
    // Takes the fall off again by the angle-difference formulas, since the shift about the pivot
    // needs the limb's turn alone.
    const float limbCos = turn.x * turns.fallCos + turn.y * turns.fallSin;  // the limb's own
    const float limbSin = turn.y * turns.fallCos - turn.x * turns.fallSin;
    const float ty = y - (limbCos * y - limbSin * z);
    const float tz = z - (limbSin * y + limbCos * z);
    Mat4 m(1.0f);
    m[1] = {0.0f, turn.x, turn.y, 0.0f};
    m[2] = {0.0f, -turn.y, turn.x, 0.0f};
    m[3] = {0.0f, turns.fallCos * ty - turns.fallSin * tz, turns.fallSin * ty + turns.fallCos * tz,
            1.0f};
    return m;
}

Mat4 LimbMatrix(const BodyPose& pose, const platform::MeshRenderer& part) {
    return LimbMatrix(TurnsOf(pose), part);
}

}  // namespace render
