#pragma once

#include <array>

#include "platform/core/Math.h"
#include "platform/graphics/MeshRenderer.h"

namespace platform {
struct AnimatorPose;
}

namespace render {

// What the renderer reads from an animator's pose to move a model's limbs.
struct BodyPose {
    float gaitPhase = 0.0f;   // 0..1 through the step cycle
    float gaitWeight = 0.0f;  // how much walking or running shows, 0..1
    float gaitSwing = 0.0f;   // degrees of leg swing at full weight
    float aim = 0.0f;         // 0..1: arms raised to hold a gun forward
    float strike = 0.0f;      // 0..1: arms thrown forward in a blow
    float fall = 0.0f;        // 0..1: laid down by death
};

// Reads the clips of a pose by their names: "Walk…", "Run…", "Strafe…" step, a layer whose name
// holds "Pistol" or "Rifle" aims, "Attack" strikes, "Death" lays the body down over its first
// third.
[[nodiscard]] BodyPose ReadPose(const platform::AnimatorPose& pose);

// A pose's turns worked out once for all the parts of a model: each limb's angle about the x
// axis (the fall included) as a cosine and sine, by limb.
struct PoseTurns {
    std::array<platform::Vec2, 7> turns{};  // (cos, sin) by Limb
    float fallCos = 1.0f;
    float fallSin = 0.0f;
};
[[nodiscard]] PoseTurns TurnsOf(const BodyPose& pose);

// The turn of one part in its model's space: limbs swing about their top end, the whole model
// falls backwards about its feet.
[[nodiscard]] platform::Mat4 LimbMatrix(const PoseTurns& turns, const platform::MeshRenderer& part);
[[nodiscard]] platform::Mat4 LimbMatrix(const BodyPose& pose, const platform::MeshRenderer& part);

}  // namespace render
