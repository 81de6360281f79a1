/*
 * Answers the "Footstep" animation event by playing one random clip at the body's position.
 */
#include "player/FootstepSound.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/GameObject.h"

namespace Scripts::Characters {

FootstepSound::FootstepSound() {
    DefineOperation("Footstep", [this](const platform::OperationCall& call) { Footstep(call); });
}

void FootstepSound::OnStart() {
    _controller = gameObject().GetComponentInParent<platform::CharacterController>();
}

void FootstepSound::Footstep(const platform::OperationCall& animationEvent) {
    // Blended at 0.7 and 0.3, only the first clip's event passes; at exactly 0.5 each, neither
    // does. The empty check keeps the random pick below from indexing an empty list.
    if (animationEvent.weight <= 0.5f || FootstepAudioClips.empty()) {
        return;
    }
    const int index = scene().random().Range(0, static_cast<int>(FootstepAudioClips.size()));
    // With no controller on this object or its parents, the sound comes from this object's own
    // position.
    const platform::Vec3 at = _controller ? _controller->worldCenter() : transform().position();
    System<platform::Audio>().PlayClipAtPoint(FootstepAudioClips[static_cast<std::size_t>(index)],
                                              at, FootstepAudioVolume);
}

}  // namespace Scripts::Characters
