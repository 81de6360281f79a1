#pragma once

#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/Component.h"

namespace platform {
class AudioClip;
class CharacterController;
}  // namespace platform

namespace Scripts::Characters {

// Plays a footstep for the "Footstep" events of the walking and running clips; of two blended
// clips only the dominant one sounds.
class FootstepSound : public platform::Component {
public:
    FootstepSound();

    // set in the scene
    std::vector<std::shared_ptr<const platform::AudioClip>> FootstepAudioClips;
    float FootstepAudioVolume = 1.0f;  // 0..1

    void Footstep(const platform::OperationCall& animationEvent);

protected:
    void OnStart() override;

private:
    platform::Handle<platform::CharacterController> _controller;
};

}  // namespace Scripts::Characters
