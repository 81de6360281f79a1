#pragma once

#include "platform/core/Math.h"

namespace platform {
class Transform;
class Tween;
}  // namespace platform

namespace Scripts::Boss {

// Tweens that move or turn a transform relative to another one, which may itself be moving:
// the offset (or relative rotation) is what eases, and the transform follows its target at every
// step. Both return the tween, whose target is `transform`.
struct TransformExtensions {
    // Eases `transform` position − `target` position to `endOffset`.
    static platform::Tween& MoveRelative(platform::Transform& transform,
                                         platform::Transform& target,
                                         const platform::Vec3& endOffset, float duration);
    // Eases `transform` rotation × inverse(`target` rotation) to `endEuler` (degrees).
    static platform::Tween& RotateRelative(platform::Transform& transform,
                                           platform::Transform& target,
                                           const platform::Vec3& endEuler, float duration);
};

}  // namespace Scripts::Boss
