#include "weapons/RotationToNearest.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/EnemysHolder.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace Scripts::Weapons {

void RotationToNearest::OnUpdate() {
    const platform::Vec3 position = transform().position();
    platform::GameObject* enemy =
        Scripts::Infrastructure::EnemysHolder::GetNearestEnemy(position, Range);
    if (enemy == nullptr) {
        return;
    }
    platform::Vec3 direction = enemy->transform().position() - position;
    direction.y = 0.0f;
    if (glm::dot(direction, direction) < 1e-8f) {
        return;
    }
    const platform::Quat bearing = platform::LookRotation(direction);
    // The turn under way already heads there: let it finish at its own pace.
    const float cosHalf = std::min(1.0f, std::abs(glm::dot(bearing, _bearing)));
    if (_turn && _turn->IsPlaying() &&
        2.0f * std::acos(cosHalf) * platform::Rad2Deg < SameBearing) {
        return;
    }
    // Only one turn at a time: the previous one is dropped where it is.
    if (_turn) {
        _turn->Kill();
    }
    _bearing = bearing;
    _turn = &System<platform::Tweens>().RotateQuaternion(transform(), bearing, TurnSeconds);
}

void RotationToNearest::OnDeactivate() {
    if (_turn) {
        _turn->Kill();
    }
    _turn.Reset();
}

}  // namespace Scripts::Weapons
