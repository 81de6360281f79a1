#include "boss/RotateToTarget.h"

#include <algorithm>

#include "monsters/MonsterAnimator.h"
#include "platform/core/Time.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace Scripts::Boss {

void RotateToTarget::OnUpdate() {
    const platform::Transform* target = _target.get();
    if (target == nullptr) {
        return;
    }
    _positionToLook = target->position() - transform().position();
    _positionToLook.y = 0.0f;
    // Stands before the check below, so the moving animation also runs when there is no direction
    // to turn to.
    Animator->Move(Speed);
    // Straight above or below: no direction to turn to.
    if (glm::length(_positionToLook) < 1e-5f) {
        return;
    }
    // At Speed 5 and a frame of 0.02 s this is 0.1, a tenth of the remaining turn; the clamp keeps
    // a long frame from overshooting.
    const float factor = std::clamp(Speed * scene().time().DeltaTime(), 0.0f, 1.0f);
    platform::Quat look = platform::LookRotation(glm::normalize(_positionToLook));
    // the shorter way round
    if (glm::dot(transform().rotation(), look) < 0.0f) {
        // A quaternion and its negative are the same rotation, so the flip changes only the path.
        look = -look;
    }
    transform().SetRotation(glm::normalize(glm::lerp(transform().rotation(), look, factor)));
}

void RotateToTarget::OnDeactivate() {
    if (Animator) {
        Animator->StopMoving();
    }
}

}  // namespace Scripts::Boss
