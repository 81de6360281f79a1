/*
 * Schedules the removal of its own object once, when the component starts.
 */
#include "popups/DestroyAfter.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace Scripts::UI {

void DestroyAfter::OnStart() {
    scene().Destroy(gameObject(), TimeInSeconds);
}

}  // namespace Scripts::UI
