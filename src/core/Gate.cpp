#include "core/Gate.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "player/Player.h"

namespace Scripts::Infrastructure {

namespace {
bool IsFigure(const platform::Collider& collider) {
    return collider.gameObject().GetComponent<Scripts::Characters::Player>() != nullptr;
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
