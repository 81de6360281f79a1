#include "weapons/DestroyAfterSeconds.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace Scripts::Weapons {

void DestroyAfterSeconds::OnCreate() {
    scene().Destroy(gameObject(), Seconds);
}

}  // namespace Scripts::Weapons
