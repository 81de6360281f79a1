#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

// The chest window's wheel and its spin button. The button asks for one spin per opening; a
// spin turns the wheel three whole turns backwards and stops with slot i under the pointer, at
// 45·i − 1080 degrees: the art places slot i 45·i degrees clockwise of the pointer.
class RewardedWheel : public platform::Component {
public:
    static constexpr int SlotCount = 8;
    static constexpr float SlotAngle = 360.0f / SlotCount;  // degrees
    static constexpr float Turns = 3.0f;
    static constexpr float BaseDuration = 1.5f;     // seconds, game time
    static constexpr float DurationPerSlot = 0.1f;  // seconds per slot index

    // Binds the spin button's operation "Spin".
    RewardedWheel();

    // set in the scene
    platform::Required<platform::GameObject> _rotationRoot{"_rotationRoot"};  // turned about z
    platform::Required<platform::Button> _spinButton{"_spinButton"};

    // Back at rest, the spin button on.
    void Reset();
    // Turns to the slot; RotateFinished follows at the end.
    void RotateToIndex(int targetIndex);

    // The wheel's angle about z, degrees; not wrapped, so a finished spin reads 45·i − 1080.
    [[nodiscard]] float Angle() const { return _angle; }
    [[nodiscard]] bool IsSpinning() const { return _spinning; }
    [[nodiscard]] static float AngleFor(int index) { return SlotAngle * index - 360.0f * Turns; }
    [[nodiscard]] static float DurationFor(int index) {
        return BaseDuration + DurationPerSlot * index;
    }

    platform::Event<RewardedWheel> SpinButtonClicked;
    platform::Event<RewardedWheel> RotateFinished;

private:
    void OnSpinButton();
    void SetAngle(float degrees);

    float _angle = 0.0f;
    bool _spinning = false;
};
