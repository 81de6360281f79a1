#include "player/CameraMover.h"

#include <memory>

#include "core/AllServices.h"
#include "core/InputService.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace Scripts::Characters {

void CameraMover::OnStart() {
    _input = Scripts::Infrastructure::AllServices::Instance()
                 .Single<Scripts::Infrastructure::InputService>();
    if (_target) {
        _offset = transform().position() - _target->position();
    }
    if (_isActivatedCutscene && _finalPoint) {
        if (_input != nullptr) {
            _input->SetIsBlocked(true);
        }
        // The follow step rests while the camera flies; the flight routine lives on regardless.
        SetEnabled(false);
        _flying = true;
        StartRoutine(Cutscene());
    }
}

platform::Routine CameraMover::Cutscene() {
    co_await platform::WaitForSeconds{FlightDelay};
    // Shared with the tween, which may outlive this routine if the camera is switched off.
    const auto arrived = std::make_shared<bool>(false);
    const platform::Vec3 goal =
        _finalPoint ? _finalPoint->position() + _offset + platform::Vec3{1.0f, 0.0f, -1.0f}
                    : transform().position();
    System<platform::Tweens>()
        .Move(transform(), goal, FlightDuration)
        .SetEase(platform::Ease::InOutQuad)
        .OnComplete([arrived] { *arrived = true; });
    while (!*arrived) {
        co_await platform::WaitForNextFrame{};
    }
    co_await platform::WaitForSeconds{FlightHold};
    FlightEnded.Raise();
    if (_input != nullptr) {
        _input->SetIsBlocked(false);
    }
    _flying = false;
    SetEnabled(true);
}

void CameraMover::OnLateUpdate() {
    GetPosition();
}

void CameraMover::GetPosition() {
    if (!_target) {
        return;
    }
    // Immediate, and the camera keeps its own height.
    const platform::Vec3& target = _target->position();
    transform().SetPosition({target.x + _offset.x, transform().position().y, target.z + _offset.z});
}

}  // namespace Scripts::Characters
