/*
 * Listens to the Death component while active and turns its first event into the end of the fight.
 * Died is raised last, so its subscribers find the fighting stopped, the boss out of the enemy
 * list and the window shown.
 */
#include "boss/BossDeath.h"

#include "boss/BossStateMachine.h"
#include "boss/DamageInRadius.h"
#include "boss/RotateToTarget.h"
#include "characters/Death.h"
#include "core/EnemysHolder.h"
#include "monsters/AgentMoveToTarget.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "weapons/Bullet.h"

namespace Scripts::Boss {

void BossDeath::OnActivate() {
    _happened =
        Death->Happened.Subscribe([this](platform::GameObject& body) { OnDeathHappened(body); });
}

void BossDeath::OnDeactivate() {
    _happened.Unsubscribe();
}

void BossDeath::OnDeathHappened(platform::GameObject& body) {
    if (_isDead) {
        return;
    }
    // Set before the other calls, so that a death reported again from within them returns at once.
    _isDead = true;
    // Comes before the agent is switched on, because it ends a running leap and grounds the body
    // the agent then walks.
    StopFighting();
    Agent->SwitchOn(Speed);
    Agent->MoveTo(*EscapePoint);
    Scripts::Infrastructure::EnemysHolder::Enemys().RemoveEnemy(body);
    StateMachine->gameObject().SetActive(false);
    GameOverWindow->SetActive(true);
    Died.Raise();
}

void BossDeath::StopFighting() {
    Body->SetEnabled(false);
    if (auto* handler = GetComponent<Scripts::Weapons::BulletHandler>()) {
        handler->SetEnabled(false);
    }
    DamageArea->SetEnabled(false);
    if (auto* collider = DamageArea->GetComponent<platform::Collider>()) {
        collider->SetEnabled(false);
    }
    if (auto* rotate = GetComponent<RotateToTarget>()) {
        rotate->SetEnabled(false);
    }
    AttackZoneView->SetActive(false);
    // A leap in the air comes down where it is.
    platform::Transform& body = transform();
    // The escape point's height serves as the ground: with the point at y 0, a body caught at y 3
    // drops to 0 and keeps its x and z.
    if (System<platform::Tweens>().Kill(body) > 0) {
        platform::Vec3 grounded = body.position();
        grounded.y = EscapePoint->position().y;
        body.SetPosition(grounded);
    }
}

}  // namespace Scripts::Boss
