#include "monsters/AI/States/DeathState.h"

#include "monsters/MonsterAnimator.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSequence.h"

namespace Scripts::Monster::AI::States {

void DeathState::Enter() {
    Animator->Die();
    Animator->SetEnabled(false);
    Agent->SetEnabled(false);
    platform::Collider* body = Body.get();
    // Bullets and the figure pass through from the moment of death.
    body->SetEnabled(false);
    auto& tweens = System<platform::Tweens>();
    platform::GameObject& monster = body->gameObject();
    // A repeated death report starts the shrink again rather than running two.
    tweens.Kill(monster);
    platform::Sequence& shrink = tweens.CreateSequence();
    shrink.Append(tweens.Scale(monster.transform(), 0.0f, ShrinkSeconds));
    shrink.OnComplete([&monster] { monster.scene().Destroy(monster); });
}

void DeathState::OnDestroy() {
    System<platform::Tweens>().Kill(Body->gameObject());
}

}  // namespace Scripts::Monster::AI::States
