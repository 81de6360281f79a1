/*
 * Turns the figure's entering and leaving of the trigger volume into animator triggers, and
 * ignores other colliders. The gate stores no open or shut state itself; that lives in the
 * animator.
 */
#include "core/Gate.h"

#include "core/PlayerData.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace Scripts::Infrastructure {

namespace {
// The figure's root carries its data; nothing else does.
bool IsFigure(const platform::Collider& collider) {
    // The figure is recognised by its PlayerData component, so giving that to another object would
    // make it work the gate.
    return collider.gameObject().GetComponent<PlayerData>() != nullptr;
}
}  // namespace

void Gate::Open() {
    Animator->SetTrigger(OpenTrigger);
}

void Gate::Close() {
    Animator->SetTrigger(CloseTrigger);
}

void Gate::OnTriggerEnter(platform::Collider& other) {
    if (IsFigure(other)) {
        Open();
    }
}

void Gate::OnTriggerLeave(platform::Collider& other) {
    if (IsFigure(other)) {
        Close();
    }
}

}  // namespace Scripts::Infrastructure
