/*
 * Moves the door panels a step each frame towards the end that the animator's state calls for, and
 * switches their colliders to match.
 */
#include "core/GateDoors.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace Scripts::Infrastructure {

void GateDoors::OnUpdate() {
    const bool opening = Animator->IsInState("Opening") || Animator->IsInState("Opened");
    // The share of the whole way covered this frame: 0.03 s of 0.6 s is 0.05. A duration of zero
    // or less gives 1, so the panels jump at once.
    const float step = SlideDuration > 0.0f ? scene().time().DeltaTime() / SlideDuration : 1.0f;
    const float before = _openness;
    _openness = std::clamp(_openness + (opening ? step : -step), 0.0f, 1.0f);
    // The clamp makes the value settle at 0 or 1, so resting panels are not placed again.
    if (_openness != before) {
        Place();
    }
}

void GateDoors::Place() {
    for (const Panel& panel : Panels) {
        if (panel.transform) {
            panel.transform->SetLocalPosition(
                platform::LerpUnclamped(panel.closed, panel.open, _openness));
            if (auto* collider = panel.transform->gameObject().GetComponent<platform::Collider>()) {
                // Exact comparison works because the clamp returns 0.0 itself at the shut end; the
                // first step of opening already turns the collider off.
                collider->SetEnabled(_openness == 0.0f);
            }
        }
    }
}

}  // namespace Scripts::Infrastructure
