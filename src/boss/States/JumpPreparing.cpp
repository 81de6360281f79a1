/*
 * Picks the landing spot once on entry, shows the marker there and counts frame time until
 * JumpToTarget takes over, which aims at the position of its own AttackZoneView.
 */
#include "boss/States/JumpPreparing.h"

#include "boss/BossStateMachine.h"
#include "boss/PlayerFeeling.h"
#include "boss/States/JumpToTarget.h"
#include "platform/core/Time.h"
#include "platform/navigation/Navigation.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace Scripts::Boss::States {

void JumpPreparing::Enter() {
    // Without a player the spot of the previous entry is kept, or the origin on the first, and it
    // still goes through the grid step below.
    if (const platform::GameObject* player = Feeling->Player.get()) {
        _jumpPosition = player->transform().position();
    }
    const auto& navigation = System<platform::Navigation>();
    if (navigation.hasGrid()) {
        _jumpPosition = navigation.NearestWalkable(_jumpPosition);
    }
    AttackZoneView->transform().SetPosition(_jumpPosition);
    AttackZoneView->SetActive(true);
    _elapsed = 0.0f;
}

void JumpPreparing::OnUpdate() {
    _elapsed += scene().time().DeltaTime();
    if (_elapsed >= TimeForPreparingInSeconds) {
        StateMachine->Enter<JumpToTarget>();
    }
}

}  // namespace Scripts::Boss::States
