#include "monsters/Wall.h"

#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace Scripts::Monster {

namespace {
constexpr float ShakeSeconds = 0.2f;
constexpr float ShakeDistance = 0.1f;  // units, every axis
constexpr float ShakeAngle = 0.2f;     // degrees, every axis
constexpr int ShakeVibrato = 10;
constexpr float ShakeRandomness = 90.0f;  // degrees
}  // namespace

void Wall::OnCreate() {
    _initPosition = transform().position();
    _initRotation = transform().rotation();
}

void Wall::TakeDamage() {
    auto& tweens = System<platform::Tweens>();
    // A second strike mid-shake starts again from the rest pose, so the segment never drifts.
    tweens.Kill(transform());
    Rest();
    tweens
        .ShakePosition(transform(), ShakeSeconds, platform::Vec3{ShakeDistance}, ShakeVibrato,
                       ShakeRandomness, true)
        .OnComplete([this] { Rest(); });
    tweens
        .ShakeRotation(transform(), ShakeSeconds, platform::Vec3{ShakeAngle}, ShakeVibrato,
                       ShakeRandomness, true)
        .OnComplete([this] { Rest(); });
}

void Wall::Rest() {
    transform().SetPositionAndRotation(_initPosition, _initRotation);
}

}  // namespace Scripts::Monster
