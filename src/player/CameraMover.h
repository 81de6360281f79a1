#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

namespace platform {
class Transform;
}
namespace Scripts::Infrastructure {
class InputService;
}
namespace Scripts::Characters {

// Keeps the camera at its offset from the figure, and once, at the start of the level, flies it
// to a point of interest and back to the figure's side; the end of that flight starts the
// tutorial, which listens to FlightEnded.
class CameraMover : public platform::Component {
public:
    // seconds
    static constexpr float FlightDelay = 1.0f;
    static constexpr float FlightDuration = 4.0f;
    static constexpr float FlightHold = 2.0f;

    // set in the scene
    platform::Required<platform::Transform> _target{"_target"};
    platform::Handle<platform::Transform> _finalPoint;  // may be empty
    bool _isActivatedCutscene = false;

    [[nodiscard]] const platform::Vec3& Offset() const { return _offset; }
    [[nodiscard]] bool IsFlying() const { return _flying; }

    // Raised once, when the opening flight has come back and held.
    platform::Event<CameraMover> FlightEnded;

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    platform::Routine Cutscene();
    void GetPosition();

    platform::Vec3 _offset{0.0f};
    Scripts::Infrastructure::InputService* _input = nullptr;
    bool _flying = false;
};

}  // namespace Scripts::Characters
