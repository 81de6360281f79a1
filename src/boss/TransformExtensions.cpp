/*
 * Tweens the difference between two transforms instead of a world value. A getter measures the
 * starting difference, and at each step a setter applies the eased value to wherever the target is
 * at that moment, which is how a moving target is followed.
 */
#include "boss/TransformExtensions.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace Scripts::Boss {

namespace {

platform::Tweens& TweensOf(platform::Transform& transform) {
    return transform.gameObject().scene().System<platform::Tweens>();
}

}  // namespace

platform::Tween& TransformExtensions::MoveRelative(platform::Transform& transform,
                                                   platform::Transform& target,
                                                   const platform::Vec3& endOffset,
                                                   float duration) {
    // The lambdas outlive this call and either object may be destroyed while the tween runs, so
    // they hold handles and test both before use.
    platform::Handle<platform::Transform> self(&transform);
    platform::Handle<platform::Transform> other(&target);
    return TweensOf(transform)
        .To(
            [self, other]() -> platform::Vec3 {
                // With `transform` at x = 5 and `target` at x = 2 the offset starts at 3.
                return self && other ? self->position() - other->position() : platform::VecZero;
            },
            [self, other](const platform::Vec3& offset) {
                if (self && other) {
                    // If the offset has eased to 2 while the target moved to x = 10, the transform
                    // is put at x = 12.
                    self->SetPosition(other->position() + offset);
                }
            },
            endOffset, duration)
        .SetTarget(transform);
}

platform::Tween& TransformExtensions::RotateRelative(platform::Transform& transform,
                                                     platform::Transform& target,
                                                     const platform::Vec3& endEuler,
                                                     float duration) {
    platform::Handle<platform::Transform> self(&transform);
    platform::Handle<platform::Transform> other(&target);
    // The Euler angles ease one by one, as a rotate tween's do.
    return TweensOf(transform)
        .To(
            [self, other]() -> platform::Vec3 {
                // The difference stands on the left of the target's rotation, so it is taken about
                // world axes.
                return self && other
                           ? platform::ToEuler(self->rotation() * glm::inverse(other->rotation()))
                           : platform::VecZero;
            },
            [self, other](const platform::Vec3& euler) {
                if (self && other) {
                    // Must mirror the getter's order: (self × inverse(other)) × other gives self
                    // back, so the tween starts without a jerk. A yaw of 90 against a target at 30
                    // is a difference of 60; with the target turned to 50 it gives 110.
                    self->SetRotation(platform::Euler(euler) * other->rotation());
                }
            },
            endEuler, duration)
        .SetTarget(transform);
}

}  // namespace Scripts::Boss
