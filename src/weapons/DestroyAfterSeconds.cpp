/*
 * Reads Seconds at creation and schedules the whole game object's removal after that delay.
 */
#include "weapons/DestroyAfterSeconds.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace Scripts::Weapons {

void DestroyAfterSeconds::OnCreate() {
    scene().Destroy(gameObject(), Seconds);
}

}  // namespace Scripts::Weapons
