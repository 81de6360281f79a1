#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Required.h"

namespace platform {
class Collider;
class Transform;
}  // namespace platform
namespace Scripts::Characters {
class Death;
}
namespace Scripts::Monster {
class AgentMoveToTarget;
}

namespace Scripts::Boss {

class BossStateMachine;
class DamageInRadius;

// Ends the fight at the boss's first death: the boss stops deciding and hurting, nothing aims at
// it any more, it walks off to the escape point and the end-of-level screen comes up. A later
// report of its death (a bullet still on its way) changes nothing.
class BossDeath : public platform::Component {
public:
    static constexpr float EscapeSpeed = 3.5f;  // units per second

    // set in the template
    platform::Required<BossStateMachine> StateMachine{"StateMachine"};
    platform::Required<Scripts::Monster::AgentMoveToTarget> Agent{"Agent"};
    platform::Required<platform::Transform> EscapePoint{"EscapePoint"};
    platform::Required<Scripts::Characters::Death> Death{"Death"};
    // the end-of-level screen, inactive until the boss dies
    platform::Required<platform::GameObject> GameOverWindow{"GameOverWindow"};
    // what stops with the fight: the body bullets hit, the damage area, the landing marker
    platform::Required<platform::Collider> Body{"Body"};
    platform::Required<Scripts::Boss::DamageInRadius> DamageArea{"DamageArea"};
    platform::Required<platform::GameObject> AttackZoneView{"AttackZoneView"};
    float Speed = EscapeSpeed;

    [[nodiscard]] bool IsDead() const { return _isDead; }

    // Raised once, at the first death, after the end-of-level screen is shown.
    platform::Event<BossDeath> Died;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void OnDeathHappened(platform::GameObject& body);
    void StopFighting();

    bool _isDead = false;
    platform::Subscription _happened;
};

}  // namespace Scripts::Boss
