/*
 * Hands over the turret once the base's payment routine reaches a cost of 0, and turns away visits
 * after the sale.
 */
#include "fields/ActionFieldTurret.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSequence.h"

bool ActionFieldTurret::AcceptsVisit() {
    if (isSold) {
        scene().log().Info("Turret activate");
        return false;
    }
    return true;
}

void ActionFieldTurret::Complete() {
    isSold = true;
    BuildingInstallation();
    gameObject().SetActive(false);
}

// With no turret set, neither Builded nor the pop-up follows, though the field still counts as
// sold and hides.
void ActionFieldTurret::BuildingInstallation() {
    platform::GameObject* turret = _turret.get();
    if (turret == nullptr) {
        return;
    }
    turret->SetActive(true);
    scene().log().Info("Turret been build!");
    Builded.Raise();
    auto& tweens = System<platform::Tweens>();
    platform::Transform& body = turret->transform();
    // Appended moves run one after the other: up to 1.5 in half a second, then down to 0.2 in
    // another half.
    tweens.CreateSequence()
        .Append(tweens.MoveY(body, PopUpHeight, PopUpSeconds))
        .Append(tweens.MoveY(body, RestHeight, PopUpSeconds));
}
