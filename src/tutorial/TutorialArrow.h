#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Scripts::Tutorial {

// Points the player at the tutorial's target: a mark bobbing on the ground there, and a mark over
// the figure's head turned towards it (hidden once the figure is within 2 units).
class TutorialArrow : public platform::Component {
public:
    static constexpr float NearDistance = 2.0f;  // world units
    static constexpr float BobHeight = 0.5f;     // world units
    static constexpr float BobDuration = 0.5f;   // seconds, each way

    // set in the scene
    platform::Handle<platform::GameObject> _onGroundArrow;
    platform::Handle<platform::GameObject> _onPlayerHeadArray;
    platform::Handle<platform::GameObject> _player;

    void Mark(const platform::Vec3& position, bool onlyDirection);
    void Show(bool onlyDirection);
    void Hide();
    void HideLocationMark();
    void HideDirectionMark();

    [[nodiscard]] const platform::Vec3& DesiredPosition() const { return _desiredPosition; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void RotateToTarget();

    platform::Vec3 _desiredPosition{0.0f};
};

}  // namespace Scripts::Tutorial
