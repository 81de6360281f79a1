#pragma once

// The kinds of tween that Tweens makes. Only Tween.cpp and TweenSequence.cpp need them.

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace platform::detail {

// Exact at both ends: 0 gives a, 1 gives b.
template <class T>
[[nodiscard]] T LerpExact(const T& a, const T& b, float t) {
    return a * (1.0f - t) + b * t;
}

class TransformTween : public Tween {
protected:
    TransformTween(Tweens& owner, Transform& target, float duration);
    // Null once the transform is gone.
    [[nodiscard]] Transform* transform() const;
};

enum class Space { World, Local };

class MoveTween final : public TransformTween {
public:
    MoveTween(Tweens& owner, Transform& target, const Vec3& end, float duration, Space space);

protected:
    void Begin() override;
    void Apply(float eased, float u) override;

private:
    Vec3 start_{0.0f};
    Vec3 end_;
    Space space_;
};

class MoveYTween final : public TransformTween {
public:
    MoveYTween(Tweens& owner, Transform& target, float endY, float duration);

protected:
    void Begin() override;
    void Apply(float eased, float u) override;

private:
    float start_ = 0.0f;
    float end_;
};

class JumpTween final : public TransformTween {
public:
    JumpTween(Tweens& owner, Transform& target, const Vec3& end, float power, int jumps,
              float duration);

protected:
    void Begin() override;
    void Apply(float eased, float u) override;

private:
    Vec3 start_{0.0f};
    Vec3 end_;
    float power_;  // units above the straight line at the top of a hop
    int jumps_;    // >= 1
};

class ScaleTween final : public TransformTween {
public:
    ScaleTween(Tweens& owner, Transform& target, const Vec3& end, float duration);

protected:
    void Begin() override;
    void Apply(float eased, float u) override;

private:
    Vec3 start_{1.0f};
    Vec3 end_;
};

class EulerRotateTween final : public TransformTween {
public:
    EulerRotateTween(Tweens& owner, Transform& target, const Vec3& endEuler, float duration,
                     Space space);

protected:
    void Begin() override;
    void Apply(float eased, float u) override;

private:
    Vec3 start_{0.0f};  // degrees
    Vec3 end_;          // degrees
    Space space_;
};

class QuaternionRotateTween final : public TransformTween {
public:
    QuaternionRotateTween(Tweens& owner, Transform& target, const Quat& end, float duration);

protected:
    void Begin() override;
    void Apply(float eased, float u) override;

private:
    Quat start_{1.0f, 0.0f, 0.0f, 0.0f};
    Quat end_;
};

enum class ShakeKind { Position, Rotation, Scale };

// Runs through a fixed set of offsets from the start value, evenly spaced in (eased) time, from
// rest to rest. The offsets are drawn when the tween is made, from the engine's random source.
class ShakeTween final : public TransformTween {
public:
    ShakeTween(Tweens& owner, Transform& target, ShakeKind kind, float duration,
               const Vec3& strength, int vibrato, float randomness, bool fadeOut);

    [[nodiscard]] const std::vector<Vec3>& offsets() const { return offsets_; }

protected:
    void Begin() override;
    void Apply(float eased, float u) override;

private:
    void Place(const Vec3& offset) const;
    void Rest() const;

    ShakeKind kind_;
    std::vector<Vec3> offsets_;
    Vec3 startVector_{0.0f};
    Quat startRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

// A float or a 3D vector through a setter, from a fixed value or from what a getter reads at the
// start.
template <class T>
class ValueTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::conditional_t<std::is_arithmetic_v<T>, std::function<void(T)>,
                                      std::function<void(const T&)>>;

    ValueTween(Tweens& owner, Getter getter, Setter setter, const T& from, const T& to,
               float duration)
        : Tween(owner, duration, nullptr),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          from_(from),
          to_(to) {}

protected:
    void Begin() override {
        if (getter_) {
            from_ = getter_();
        }
    }
    void Apply(float eased, float /*u*/) override {
        if (setter_) {
            setter_(LerpExact(from_, to_, eased));
        }
    }

private:
    Getter getter_;
    Setter setter_;
    T from_;
    T to_;
};

// A sequence's callback: a zero-length tween whose completion is the call.
class CallbackTween final : public Tween {
public:
    CallbackTween(Tweens& owner, std::function<void()> callback);
};

}  // namespace platform::detail
