/*
 * A hit sets the remaining share to 1 and paints full strength at once; updates then lower it
 * linearly to 0.
 */
#include "characters/HitFlash.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace Scripts::Characters {

void HitFlash::OnActivate() {
    _damageTaken = Health->DamageTaken.Subscribe([this](int damage) {
        if (damage > 0) {
            _left = 1.0f;
            Apply(Strength);
        }
    });
}

void HitFlash::OnDeactivate() {
    _damageTaken.Unsubscribe();
    // Updates stop with the component, so a flash cut short has to be cleared here.
    _left = 0.0f;
    Apply(0.0f);
}

void HitFlash::OnUpdate() {
    if (_left <= 0.0f) {
        return;
    }
    // At the default Duration a 0.035 s frame takes off 0.25, so 0.75 drops to 0.5625. The floor
    // prevents division by zero.
    _left = std::max(0.0f, _left - scene().time().DeltaTime() / std::max(Duration, 1e-3f));
    Apply(Strength * _left);
}

void HitFlash::Apply(float flash) {
    for (platform::MeshRenderer* part :
         gameObject().GetComponentsInChildren<platform::MeshRenderer>(true)) {
        part->flash = flash;
    }
}

}  // namespace Scripts::Characters
