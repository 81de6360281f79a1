#include "level/DeleteColliders.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace level {

int DeleteColliders::DeleteAllCollidersInChildrens() {
    m_colliders.clear();
    for (platform::Collider* collider :
         gameObject().GetComponentsInChildren<platform::Collider>(true)) {
        m_colliders.emplace_back(collider);
    }
    for (const auto& collider : m_colliders) {
        if (platform::Collider* found = collider.get()) {
            // Switched off at once, so that nothing meets it before it is gone.
            found->SetEnabled(false);
            scene().Destroy(*found);
        }
    }
    return static_cast<int>(m_colliders.size());
}

}  // namespace level
