#include "monsters/AgentInput.h"

#include "characters/Health.h"
#include "loot/AbsorbMoney.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"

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
    if (scene().input().GetKeyDown(platform::Key::A) && absorbMoney) {
        absorbMoney->Absorb();
    }
}

}  // namespace Scripts::Monster
