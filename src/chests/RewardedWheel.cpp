/*
 * Takes the wheel from a button press to rest. A press raises SpinButtonClicked and locks the
 * button; the turn itself starts with RotateToIndex, which tweens _angle through SetAngle and ends
 * by raising RotateFinished. Of the code here, only Reset unlocks the button.
 */
#include "chests/RewardedWheel.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"

RewardedWheel::RewardedWheel() {
    DefineOperation("Spin", [this](const platform::OperationCall&) { OnSpinButton(); });
}

void RewardedWheel::OnSpinButton() {
    if (!_spinButton->interactable()) {
        return;
    }
    SpinButtonClicked.Raise();
    // Comes after the event, so the button ends up off even if a listener calls Reset.
    _spinButton->SetInteractable(false);
}

void RewardedWheel::Reset() {
    System<platform::Tweens>().Kill(_rotationRoot->transform());
    _spinning = false;
    SetAngle(0.0f);
    _spinButton->SetInteractable(true);
}

// From rest, slot 2 means going from 0 to 45·2 − 1080 = −990 degrees in 1.5 + 0.1·2 = 1.7 seconds.
// The target is absolute, so the whole turns depend on a Reset between spins.
void RewardedWheel::RotateToIndex(int targetIndex) {
    auto& tweens = System<platform::Tweens>();
    tweens.Kill(_rotationRoot->transform());
    _spinning = true;
    // The angle itself is tweened, not the rotation, so the wheel makes its whole turns.
    tweens
        .Value(_angle, AngleFor(targetIndex), DurationFor(targetIndex),
               [this](float degrees) { SetAngle(degrees); })
        .SetTarget(_rotationRoot->transform())
        .SetEase("InOutQuad")
        .OnComplete([this] {
            // Cleared before the event, so listeners already read IsSpinning as false.
            _spinning = false;
            RotateFinished.Raise();
        });
}

void RewardedWheel::SetAngle(float degrees) {
    _angle = degrees;
    _rotationRoot->transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
}
