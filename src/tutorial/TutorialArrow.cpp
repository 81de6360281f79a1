/*
 * Guides the player to a place with two marks, one on the ground at the target and one that
 * follows the player and turns towards it. Mark stores the target and enables the component;
 * OnUpdate then moves and turns the following mark until Hide disables the component.
 */
#include "tutorial/TutorialArrow.h"

#include "platform/engine/Engine.h"
#include "platform/tween/Tween.h"

namespace Scripts::Tutorial {

namespace {
// Calls SetActive only on a change, so OnUpdate can ask for the same state every frame. An empty
// handle is ignored.
void SetShown(const platform::Handle<platform::GameObject>& mark, bool shown) {
    if (mark && mark->activeSelf() != shown) {
        mark->SetActive(shown);
    }
}
}  // namespace

void TutorialArrow::OnStart() {
    // Drives the height alone; Mark places the mark across the ground.
    if (_onGroundArrow) {
        System<platform::Tweens>()
            .MoveY(_onGroundArrow->transform(), BobHeight, BobDuration)
            .SetLoops(-1, platform::LoopType::Yoyo)
            .SetEase(platform::Ease::InOutCubic);
    }
}

void TutorialArrow::Mark(const platform::Vec3& position, bool onlyDirection) {
    Show(onlyDirection);
    _desiredPosition = position;
    if (!onlyDirection && _onGroundArrow) {
        _onGroundArrow->transform().SetPosition(position);
    }
    RotateToTarget();
}

void TutorialArrow::Show(bool onlyDirection) {
    if (!onlyDirection) {
        SetShown(_onGroundArrow, true);
    }
    SetShown(_onPlayerHeadArray, true);
    SetEnabled(true);
}

void TutorialArrow::Hide() {
    SetShown(_onGroundArrow, false);
    SetShown(_onPlayerHeadArray, false);
    SetEnabled(false);
}

void TutorialArrow::HideLocationMark() {
    SetShown(_onGroundArrow, false);
}

void TutorialArrow::HideDirectionMark() {
    SetShown(_onPlayerHeadArray, false);
}

void TutorialArrow::OnUpdate() {
    if (!_player || !_onPlayerHeadArray) {
        return;
    }
    const platform::Vec3& figure = _player->transform().position();
    // The distance includes height, and the limit itself counts as near. The component stays
    // enabled here, so the mark comes back once the player moves away.
    if (glm::distance(figure, _desiredPosition) <= NearDistance) {
        SetShown(_onPlayerHeadArray, false);
        return;
    }
    SetShown(_onPlayerHeadArray, true);
    platform::Transform& head = _onPlayerHeadArray->transform();
    // Follows the player across the ground but keeps the mark's own height.
    head.SetPosition({figure.x, head.position().y, figure.z});
    RotateToTarget();
}

void TutorialArrow::RotateToTarget() {
    if (!_onPlayerHeadArray) {
        return;
    }
    platform::Transform& head = _onPlayerHeadArray->transform();
    platform::Vec3 direction = _desiredPosition - head.position();
    direction.y = 0.0f;
    direction = platform::Normalized(direction);
    // With the height dropped, a target straight above or below gives no direction, so the last
    // rotation is kept.
    if (direction != platform::VecZero) {
        head.SetRotation(platform::LookRotation(direction));
    }
}

}  // namespace Scripts::Tutorial
