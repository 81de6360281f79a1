#include "monsters/AgentInput.h"

#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "player/Health.h"

namespace Scripts::Monster {

void AgentInput::OnUpdate() {
    if (!scene().settings().debugKeys) {
        return;
    }
    if (scene().input().GetKeyDown(platform::Key::Q)) {
        // Collected first: a death taken here may change the scene's objects.
        for (auto* health : scene().FindObjectsOfType<Scripts::Characters::Health>()) {
            health->TakeDamage(DebugDamage);
        }
    }
}

}  // namespace Scripts::Monster
