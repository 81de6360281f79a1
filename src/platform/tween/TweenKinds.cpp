/*
 * Gives the transform tweens their behaviour: Begin captures the start value when the delay has
 * run out, and Apply writes a value computed from that start, the stored end and the eased
 * fraction. Apply depends on Begin having run first, and both do nothing once the target is gone.
 * Because nothing accumulates from step to step, a given fraction gives the same result however
 * the frames fall. Shakes differ in having no end value: their offsets are drawn at construction
 * and played back around the start. The last kind animates nothing and only carries a callback.
 */
#include "platform/tween/TweenKinds.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/Random.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace platform::detail {

TransformTween::TransformTween(Tweens& owner, Transform& target, float duration)
    : Tween(owner, duration, &target) {}

// The downcast relies on the target being the Transform handed to the constructor. The result is
// null once that object is destroyed, so callers test it at every use.
Transform* TransformTween::transform() const {
    return static_cast<Transform*>(target());
}

MoveTween::MoveTween(Tweens& owner, Transform& target, const Vec3& end, float duration, Space space)
    : TransformTween(owner, target, duration), end_(end), space_(space) {}

void MoveTween::Begin() {
    if (Transform* t = transform()) {
        start_ = space_ == Space::World ? t->position() : t->localPosition();
    }
}

void MoveTween::Apply(float eased, float /*u*/) {
    if (Transform* t = transform()) {
        // Eases such as Elastic and Back take `eased` outside 0..1, so the position may pass
        // beyond either end on the way.
        const Vec3 p = LerpExact(start_, end_, eased);
        if (space_ == Space::World) {
            t->SetPosition(p);
        } else {
            t->SetLocalPosition(p);
        }
    }
}

MoveYTween::MoveYTween(Tweens& owner, Transform& target, float endY, float duration)
    : TransformTween(owner, target, duration), end_(endY) {}

void MoveYTween::Begin() {
    if (Transform* t = transform()) {
        start_ = t->position().y;
    }
}

void MoveYTween::Apply(float eased, float /*u*/) {
    if (Transform* t = transform()) {
        Vec3 p = t->position();
        p.y = LerpExact(start_, end_, eased);
        t->SetPosition(p);
    }
}

JumpTween::JumpTween(Tweens& owner, Transform& target, const Vec3& end, float power, int jumps,
                     float duration)
    : TransformTween(owner, target, duration), end_(end), power_(power), jumps_(jumps) {
    // Zero jumps would keep the phase in Apply at 0, and the target would slide to the end without
    // a hop.
    if (jumps_ < 1) {
        std::ostringstream text;
        text << "Jump tween: the number of jumps must be at least 1, got " << jumps
             << "; making one jump";
        Report(LogLevel::Error, text.str());
        jumps_ = 1;
    }
}

void JumpTween::Begin() {
    if (Transform* t = transform()) {
        start_ = t->position();
    }
}

void JumpTween::Apply(float eased, float u) {
    if (Transform* t = transform()) {
        Vec3 p = LerpExact(start_, end_, eased);
        // Hops follow the clock, not the ease: each is a parabola over its share of the time.
        const float phase = u * static_cast<float>(jumps_);
        // Fraction of the current hop. At u = 1 the phase is a whole number, so f is 0 and the
        // target lands on the end without extra height.
        const float f = phase - std::floor(phase);
        // The factor 4 makes the peak equal `power_`: with 2 jumps and u = 0.25, phase and f are
        // 0.5, giving 4 × power × 0.25 = power.
        p.y += 4.0f * power_ * f * (1.0f - f);
        t->SetPosition(p);
    }
}

ScaleTween::ScaleTween(Tweens& owner, Transform& target, const Vec3& end, float duration)
    : TransformTween(owner, target, duration), end_(end) {}

void ScaleTween::Begin() {
    if (Transform* t = transform()) {
        start_ = t->localScale();
    }
}

void ScaleTween::Apply(float eased, float /*u*/) {
    if (Transform* t = transform()) {
        t->SetLocalScale(LerpExact(start_, end_, eased));
    }
}

EulerRotateTween::EulerRotateTween(Tweens& owner, Transform& target, const Vec3& endEuler,
                                   float duration, Space space)
    : TransformTween(owner, target, duration), end_(endEuler), space_(space) {}

void EulerRotateTween::Begin() {
    if (Transform* t = transform()) {
        start_ = ToEuler(space_ == Space::World ? t->rotation() : t->localRotation());
    }
}

void EulerRotateTween::Apply(float eased, float /*u*/) {
    if (Transform* t = transform()) {
        // The angles are interpolated before the quaternion is built, because a quaternion can't
        // hold full turns: from 0 to -1080 the halfway value is -540 degrees, while the two end
        // rotations are the same.
        const Quat q = Euler(LerpExact(start_, end_, eased));
        if (space_ == Space::World) {
            t->SetRotation(q);
        } else {
            t->SetLocalRotation(q);
        }
    }
}

// The end is normalised once here because slerp expects unit quaternions.
QuaternionRotateTween::QuaternionRotateTween(Tweens& owner, Transform& target, const Quat& end,
                                             float duration)
    : TransformTween(owner, target, duration), end_(UnitQuat(end)) {}

void QuaternionRotateTween::Begin() {
    if (Transform* t = transform()) {
        start_ = t->rotation();
    }
}

void QuaternionRotateTween::Apply(float eased, float /*u*/) {
    if (Transform* t = transform()) {
        // Both ends bypass slerp, whose trigonometry and sign flip for the shorter arc could
        // return a slightly different quaternion.
        if (eased == 1.0f) {
            t->SetRotation(end_);
        } else if (eased == 0.0f) {
            t->SetRotation(start_);
        } else {
            // Shorter arc; extrapolates for eases that overshoot.
            t->SetRotation(glm::slerp(start_, end_, eased));
        }
    }
}

ShakeTween::ShakeTween(Tweens& owner, Transform& target, ShakeKind kind, float duration,
                       const Vec3& strength, int vibrato, float randomness, bool fadeOut)
    : TransformTween(owner, target, duration), kind_(kind) {
    // With a linear ease every leg of the shake takes the same time.
    ease_ = Ease::Linear;
    if (vibrato <= 0) {
        std::ostringstream text;
        text << "Shake tween: vibrato must be above 0 shakes per second, got " << vibrato
             << "; shaking twice";
        Report(LogLevel::Error, text.str());
    }
    // Written as a negated range test so that NaN, which fails every comparison, is caught too.
    // NaN then becomes 0, since clamp would pass it through.
    if (!(randomness >= 0.0f && randomness <= 180.0f)) {
        std::ostringstream text;
        text << "Shake tween: randomness must be within 0 and 180 degrees, got " << randomness;
        Report(LogLevel::Error, text.str());
        randomness = std::isnan(randomness) ? 0.0f : std::clamp(randomness, 0.0f, 180.0f);
    }
    // Vibrato 10 over 0.5 s gives 5 shakes; over 0.1 s it gives 1, raised to 2 below. The clamp is
    // done in double because converting an out-of-range value to int is undefined, and its upper
    // limit bounds the memory used.
    const double shakes = vibrato > 0 ? std::round(static_cast<double>(vibrato) * duration_) : 0.0;
    const int count = static_cast<int>(std::clamp(shakes, 2.0, 100000.0));

    // All randomness is consumed at creation, so every loop replays the same path, and creating a
    // shake advances the scene's random sequence even if it never starts.
    Random& random = owner.scene().random();
    Vec3 direction = random.OnUnitSphere();
    offsets_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            // Back the other way, turned by up to `randomness` about an axis across the way.
            Vec3 axis = Normalized(glm::cross(direction, random.OnUnitSphere()));
            // A random vector parallel to the direction leaves no usable axis. Up replaces it, or
            // right when the direction is nearly vertical, so the second cross product can't
            // vanish as well.
            if (axis == VecZero) {
                axis = Normalized(
                    glm::cross(direction, std::abs(direction.y) < 0.9f ? VecUp : VecRight));
            }
            const float angle = random.Range(-randomness, randomness);
            // The axis is perpendicular to the direction, so the turn has its full effect:
            // randomness 0 swings straight back and forth, 180 may even repeat the same direction.
            // Normalising stops rounding errors from building up along the chain.
            direction = Normalized(AngleAxis(angle, axis) * -direction);
        }
        // With 5 shakes the factors are 1, 0.8, 0.6, 0.4 and 0.2. The fall to 0 is left to the
        // closing leg in Apply.
        const float fade =
            fadeOut ? static_cast<float>(count - i) / static_cast<float>(count) : 1.0f;
        // The direction has unit length, so no axis exceeds its own strength.
        offsets_.push_back(direction * strength * fade);
    }
}

void ShakeTween::Begin() {
    Transform* t = transform();
    if (t == nullptr) {
        return;
    }
    switch (kind_) {
        case ShakeKind::Position:
            startVector_ = t->localPosition();
            break;
        case ShakeKind::Rotation:
            startRotation_ = t->localRotation();
            break;
        case ShakeKind::Scale:
            startVector_ = t->localScale();
            break;
    }
}

void ShakeTween::Apply(float eased, float /*u*/) {
    // From rest through every offset and back to rest: one more leg than offsets.
    const auto count = static_cast<float>(offsets_.size());
    // With 5 offsets there are 6 legs: eased 0.25 gives x = 1.5, halfway along leg 1, between
    // offsets 0 and 1.
    const float x = eased * (count + 1.0f);
    // Overshooting eases and NaN end up at rest here. This must precede the cast to an unsigned
    // index, which is undefined for negative values below -1 or NaN, and it keeps the index within
    // the offsets.
    if (!(x > 0.0f) || x >= count + 1.0f) {
        Rest();
        return;
    }
    const auto leg = static_cast<std::size_t>(x);
    const float f = x - static_cast<float>(leg);
    const Vec3 from = leg == 0 ? VecZero : offsets_[leg - 1];
    const Vec3 to = leg >= offsets_.size() ? VecZero : offsets_[leg];
    Place(LerpExact(from, to, f));
}

void ShakeTween::Place(const Vec3& offset) const {
    Transform* t = transform();
    if (t == nullptr) {
        return;
    }
    switch (kind_) {
        case ShakeKind::Position:
            t->SetLocalPosition(startVector_ + offset);
            break;
        case ShakeKind::Rotation:
            // Multiplying on the right turns the offset about the start rotation's own axes, not
            // the parent's.
            t->SetLocalRotation(startRotation_ * Euler(offset));
            break;
        case ShakeKind::Scale:
            t->SetLocalScale(startVector_ + offset);
            break;
    }
}

// Writes the stored start value directly instead of placing a zero offset, so a rotation is not
// rounded by an extra Euler conversion and product.
void ShakeTween::Rest() const {
    Transform* t = transform();
    if (t == nullptr) {
        return;
    }
    switch (kind_) {
        case ShakeKind::Position:
            t->SetLocalPosition(startVector_);
            break;
        case ShakeKind::Rotation:
            t->SetLocalRotation(startRotation_);
            break;
        case ShakeKind::Scale:
            t->SetLocalScale(startVector_);
            break;
    }
}

// Has no duration and no target, so it completes as soon as it starts, and the callback runs
// through the ordinary completion path. Calling OnComplete on it again would touch the same slot
// that holds this callback.
CallbackTween::CallbackTween(Tweens& owner, std::function<void()> callback)
    : Tween(owner, 0.0f, nullptr) {
    OnComplete(std::move(callback));
}

}  // namespace platform::detail
