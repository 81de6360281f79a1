#include "player/FootstepSound.h"

#include "platform/Audio.h"
#include "platform/AudioClip.h"
#include "platform/CharacterController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"

namespace Scripts::Characters {

FootstepSound::FootstepSound() {
    DefineOperation("Footstep", [this](const platform::OperationCall& call) { Footstep(call); });
}

void FootstepSound::OnStart() {
    _controller = gameObject().GetComponentInParent<platform::CharacterController>();
}

void FootstepSound::Footstep(const platform::OperationCall& animationEvent) {
    if (animationEvent.weight <= 0.5f || FootstepAudioClips.empty()) {
        return;
    }
    const int index = engine().random().Range(0, static_cast<int>(FootstepAudioClips.size()));
    const platform::Vec3 at = _controller ? _controller->worldCenter() : transform().position();
    engine().audio().PlayClipAtPoint(FootstepAudioClips[static_cast<std::size_t>(index)], at,
                                     FootstepAudioVolume);
}

}  // namespace Scripts::Characters
