/*
 * Keeps one backend at work and repeats to it whatever must survive a change of backend: the
 * listener, master volume and mute. Audio sources register themselves and get an id, under which
 * their sounds are known to the backend. Each Tick hands over the current voice of every active
 * source before the backend advances, so sounds follow objects that moved in the frame. Changes to
 * listener or mix are stored here first and then passed on.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenAlAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/scene/Scene.h"

namespace platform {

Audio::Audio(Scene& scene)
    : scene_(scene), backend_(std::make_unique<SilentAudioBackend>(&scene.time())) {
    if (!scene.settings().headless) {
        OpenDevice();
    }
}

Audio::~Audio() = default;

void Audio::Tick() {
    for (AudioSource* source : sources_) {
        if (source->isActiveAndEnabled()) {
            backend_->Update(source->Id(), source->Voice());
        }
    }
    backend_->Tick(scene_.time().UnscaledDeltaTime());
}

bool Audio::OpenDevice(const std::string& deviceName) {
    std::string error;
    std::unique_ptr<OpenAlAudioBackend> device = OpenAlAudioBackend::Open(deviceName, &error);
    if (!device) {
        scene_.log().Warning("Audio: " + error +
                             (Silent() != nullptr ? "; playing silently" : "; keeping the device"));
        return false;
    }
    scene_.log().Info("Audio: playing through '" + device->DeviceName() + "'");
    UseBackend(std::move(device));
    return true;
}

void Audio::UseSilentBackend() {
    UseBackend(std::make_unique<SilentAudioBackend>(&scene_.time()));
}

void Audio::UseBackend(std::unique_ptr<AudioBackend> backend) {
    // Null is refused because the other methods use backend_ without a check.
    if (!backend) {
        scene_.log().Warning("Audio: no backend given; kept " + std::string(backend_->Name()));
        return;
    }
    backend_ = std::move(backend);
    // A new backend knows nothing of earlier calls, so it is given the stored listener and mix.
    // Clips that were playing are not started again.
    backend_->SetListener(listenerPosition_, listenerForward_, listenerUp_);
    ApplyMix();
}

SilentAudioBackend* Audio::Silent() const {
    return dynamic_cast<SilentAudioBackend*>(backend_.get());
}

void Audio::SetMuted(bool muted) {
    if (muted != muted_) {
        muted_ = muted;
        ApplyMix();
    }
}

void Audio::SetMasterVolume(float volume) {
    // Checked first because clamp would let NaN through; infinity is simply clamped to 1.
    if (std::isnan(volume)) {
        scene_.log().Warning("Audio: master volume is not a number; kept " +
                             std::to_string(masterVolume_));
        return;
    }
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyMix();
}

void Audio::ApplyMix() {
    // Mute leaves masterVolume_ alone: at 0.6, muting sends 0 and unmuting sends 0.6 again. A
    // volume set while muted is heard only after unmuting.
    backend_->SetMasterVolume(muted_ ? 0.0f : masterVolume_);
}

void Audio::SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) {
    listenerPosition_ = position;
    listenerForward_ = forward;
    listenerUp_ = up;
    backend_->SetListener(position, forward, up);
}

void Audio::PlayClipAtPoint(const AudioClipPtr& clip, const Vec3& position, float volume) {
    if (!clip) {
        scene_.log().Warning("Audio: PlayClipAtPoint without a clip");
        return;
    }
    AudioVoice voice;
    voice.volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    voice.spatialBlend = 1.0f;
    voice.position = position;
    // The sound belongs to no source, so Tick never updates it and it stays at the position given
    // here.
    backend_->PlayOneShot(NoAudioSource, clip, voice);
}

AudioSourceId Audio::Register(AudioSource& source) {
    // Ids start at 1, as 0 is NoAudioSource. Only the pointer is kept, so a source has to
    // unregister before it is gone.
    const AudioSourceId id = nextId_++;
    sources_.push_back(&source);
    return id;
}

void Audio::Unregister(AudioSourceId id) {
    // Ids grow with registration, so the list stays sorted by id.
    const auto it = std::lower_bound(
        sources_.begin(), sources_.end(), id,
        [](const AudioSource* source, AudioSourceId wanted) { return source->Id() < wanted; });
    if (it != sources_.end() && (*it)->Id() == id) {
        sources_.erase(it);
    }
}

}  // namespace platform
