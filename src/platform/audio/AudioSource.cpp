/*
 * Holds the settings and clip of one sound emitter and turns them into calls on the current audio
 * backend, made under the id that Audio hands out. Setters check their value, store it and push a
 * complete voice, so a playing sound changes at once; movement of the object reaches the backend
 * through Audio::Tick instead. The source keeps no playing state of its own but asks the backend.
 * Once released_ is set, nothing more is sent and queries answer false or 0.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace platform {

AudioSource::AudioSource(AudioClipPtr clip, const AudioSourceSettings& settings)
    : audio_(&System<Audio>()), id_(audio_->Register(*this)), clip_(std::move(clip)) {
    // Going through the setters applies the usual checks: a bad value is logged and the default
    // stays, except for a NaN blend, which becomes 0.
    SetVolume(settings.volume);
    SetPitch(settings.pitch);
    settings_.loop = settings.loop;
    settings_.playOnCreate = settings.playOnCreate;
    SetSpatialBlend(settings.spatialBlend);
    SetDistances(settings.minDistance, settings.maxDistance);
}

AudioSource::~AudioSource() {
    ReleaseVoices();
    // Takes the pointer out of Audio's list, which its Tick would otherwise still follow.
    audio_->Unregister(id_);
}

void AudioSource::SetClip(AudioClipPtr clip) {
    // Setting the same clip again does not interrupt it. A different one stops the old clip, along
    // with the source's one-shots, and waits for Play.
    if (clip == clip_) {
        return;
    }
    if (IsPlaying() || IsPaused()) {
        audio_->backend().Stop(id_);
    }
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    if (std::isnan(volume)) {
        scene().log().Warning("AudioSource on '" + gameObject().name() +
                              "': volume is not a number; kept " +
                              std::to_string(settings_.volume));
        return;
    }
    settings_.volume = std::clamp(volume, 0.0f, 1.0f);
    Push();
}

void AudioSource::SetPitch(float pitch) {
    // The negated comparison also catches NaN, which is neither above nor below 0.
    if (!(pitch > 0.0f) || !std::isfinite(pitch)) {
        std::ostringstream text;
        text << "AudioSource on '" << gameObject().name() << "': pitch must be > 0, got " << pitch
             << "; kept " << settings_.pitch;
        scene().log().Warning(text.str());
        return;
    }
    settings_.pitch = pitch;
    Push();
}

void AudioSource::SetLoop(bool loop) {
    settings_.loop = loop;
    Push();
}

void AudioSource::SetSpatialBlend(float blend) {
    settings_.spatialBlend = std::isnan(blend) ? 0.0f : std::clamp(blend, 0.0f, 1.0f);
    Push();
}

void AudioSource::SetDistances(float minDistance, float maxDistance) {
    // Both tests are negated so that NaN fails them. Equal distances are accepted; 5 and 2 are
    // refused, and both old values stay, so the pair never gets out of order.
    if (!(minDistance > 0.0f) || !(maxDistance >= minDistance)) {
        std::ostringstream text;
        text << "AudioSource on '" << gameObject().name()
             << "': distances must satisfy 0 < min <= max, got " << minDistance << " and "
             << maxDistance << "; kept " << settings_.minDistance << " and "
             << settings_.maxDistance;
        scene().log().Warning(text.str());
        return;
    }
    settings_.minDistance = minDistance;
    settings_.maxDistance = maxDistance;
    Push();
}

// A released source is refused silently, an inactive one with a warning that names the operation.
bool AudioSource::CanPlay(const char* operation) const {
    if (released_) {
        return false;
    }
    if (!isActiveAndEnabled()) {
        scene().log().Warning(std::string("AudioSource on '") + gameObject().name() +
                              "': " + operation + " on a source that is not active");
        return false;
    }
    return true;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) {
        return;
    }
    if (!clip_) {
        scene().log().Warning("AudioSource on '" + gameObject().name() + "': Play without a clip");
        return;
    }
    audio_->backend().Play(id_, clip_, Voice());
}

void AudioSource::Stop() {
    if (!released_) {
        audio_->backend().Stop(id_);
    }
}

void AudioSource::Pause() {
    if (!released_) {
        audio_->backend().Pause(id_);
    }
}

void AudioSource::Resume() {
    if (!released_) {
        audio_->backend().Resume(id_);
    }
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!CanPlay("PlayOneShot")) {
        return;
    }
    if (!clip) {
        scene().log().Warning("AudioSource on '" + gameObject().name() +
                              "': PlayOneShot without a clip");
        return;
    }
    AudioVoice voice = Voice();
    // The scale multiplies the source's own volume: 0.5 scaled by 0.5 gives 0.25, and 0.5 scaled
    // by 3 is capped at 1. A NaN scale gives silence.
    voice.volume =
        std::clamp(voice.volume * (std::isnan(volumeScale) ? 0.0f : volumeScale), 0.0f, 1.0f);
    // Voice() copies the source's loop setting, which is meant for the main clip only.
    voice.loop = false;
    audio_->backend().PlayOneShot(id_, clip, voice);
}

bool AudioSource::IsPlaying() const {
    return !released_ && audio_->backend().IsPlaying(id_);
}

bool AudioSource::IsPaused() const {
    return !released_ && audio_->backend().IsPaused(id_);
}

float AudioSource::Time() const {
    return released_ ? 0.0f : audio_->backend().Time(id_);
}

// Built anew on each call, so it carries the present settings and the transform's present
// position.
AudioVoice AudioSource::Voice() const {
    AudioVoice voice;
    voice.volume = settings_.volume;
    voice.pitch = settings_.pitch;
    voice.loop = settings_.loop;
    voice.spatialBlend = settings_.spatialBlend;
    voice.position = transform().position();
    voice.minDistance = settings_.minDistance;
    voice.maxDistance = settings_.maxDistance;
    return voice;
}

void AudioSource::Push() {
    if (!released_) {
        audio_->backend().Update(id_, Voice());
    }
}

void AudioSource::OnActivate() {
    // Runs on each activation, so a source that is switched off and on again starts its clip from
    // the beginning. Testing clip_ here avoids Play's warning for a source without one.
    if (settings_.playOnCreate && clip_) {
        Play();
    }
}

void AudioSource::OnDeactivate() {
    Stop();
}

void AudioSource::OnDestroy() {
    ReleaseVoices();
}

// Called from both OnDestroy and the destructor; the flag makes sure the backend is told only
// once, whichever comes first.
void AudioSource::ReleaseVoices() {
    if (!released_) {
        released_ = true;
        audio_->backend().Release(id_);
    }
}

}  // namespace platform
