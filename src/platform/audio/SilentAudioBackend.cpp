/*
 * Imitates playback without a device, moving a position through each clip and logging the calls
 * that change what sounds. A voice exists in `mains_` or `oneShots_` only while it is under way,
 * so presence there answers most state queries. Play and PlayOneShot add voices, Stop and Release
 * remove them through Silence, and Tick removes those that reach their end. Without Tick no time
 * passes and no clip ends.
 */
#include "platform/audio/SilentAudioBackend.h"

#include <cmath>
#include <iterator>
#include <utility>

#include "platform/core/Time.h"

namespace platform {

const char* ToString(AudioCallKind kind) {
    switch (kind) {
        case AudioCallKind::Play:
            return "play";
        case AudioCallKind::Stop:
            return "stop";
        case AudioCallKind::Pause:
            return "pause";
        case AudioCallKind::Resume:
            return "resume";
        case AudioCallKind::OneShot:
            return "one-shot";
        case AudioCallKind::ClipAtPoint:
            return "clip-at-point";
        case AudioCallKind::Release:
            return "release";
        case AudioCallKind::MasterVolume:
            return "master-volume";
    }
    // Reached only by a value outside the enumerators.
    return "play";
}

// Once the log is full the earliest calls are kept and later ones are only counted, which bounds
// memory in a long run. The clip is stored by name, so an entry does not keep it alive. Without a
// clock, time and frame stay 0.
void SilentAudioBackend::Record(AudioCallKind kind, AudioSourceId source, const AudioClip* clip,
                                const AudioVoice& voice) {
    if (calls_.size() >= MaxCalls) {
        ++dropped_;
        return;
    }
    AudioCall call;
    call.kind = kind;
    call.clip = clip != nullptr ? clip->Name() : std::string();
    call.source = source;
    call.volume = voice.volume;
    call.pitch = voice.pitch;
    call.spatialBlend = voice.spatialBlend;
    call.position = voice.position;
    if (clock_ != nullptr) {
        call.time = clock_->Now();
        call.frame = clock_->FrameCount();
    }
    calls_.push_back(std::move(call));
}

// Logs the main voice's clip and settings. A source with only one-shots gets an empty name and
// default settings.
void SilentAudioBackend::RecordOn(AudioCallKind kind, AudioSourceId source) {
    const auto it = mains_.find(source);
    if (it != mains_.end()) {
        Record(kind, source, it->second.clip.get(), it->second.settings);
    } else {
        Record(kind, source, nullptr, AudioVoice{});
    }
}

void SilentAudioBackend::Play(AudioSourceId source, const AudioClipPtr& clip,
                              const AudioVoice& voice) {
    if (source == NoAudioSource || !clip) {
        return;
    }
    // Makes the voice or overwrites the one there, so a replay starts at 0 and unpaused, with no
    // stop logged for the clip it replaces.
    Voice& main = mains_[source];
    main.owner = source;
    main.clip = clip;
    main.settings = voice;
    main.position = 0.0;
    main.paused = false;
    Record(AudioCallKind::Play, source, clip.get(), voice);
}

bool SilentAudioBackend::Sounds(AudioSourceId source) const {
    if (mains_.count(source) > 0) {
        return true;
    }
    for (const Voice& v : oneShots_) {
        if (v.owner == source) {
            return true;
        }
    }
    return false;
}

// A source with nothing under way leaves no entry, so stopping twice logs one stop.
void SilentAudioBackend::Silence(AudioCallKind kind, AudioSourceId source) {
    if (source == NoAudioSource || !Sounds(source)) {
        return;
    }
    // Has to come before the erase, as it reads the clip and settings from the main voice.
    RecordOn(kind, source);
    mains_.erase(source);
    std::erase_if(oneShots_, [source](const Voice& v) { return v.owner == source; });
}

void SilentAudioBackend::Stop(AudioSourceId source) {
    Silence(AudioCallKind::Stop, source);
}

// Without a main voice the one-shots run on. Pausing again changes and logs nothing.
void SilentAudioBackend::Pause(AudioSourceId source) {
    const auto it = mains_.find(source);
    if (it == mains_.end() || it->second.paused) {
        return;
    }
    RecordOn(AudioCallKind::Pause, source);
    it->second.paused = true;
    for (Voice& v : oneShots_) {
        if (v.owner == source) {
            v.paused = true;
        }
    }
}

void SilentAudioBackend::Resume(AudioSourceId source) {
    const auto it = mains_.find(source);
    if (it == mains_.end() || !it->second.paused) {
        return;
    }
    RecordOn(AudioCallKind::Resume, source);
    it->second.paused = false;
    for (Voice& v : oneShots_) {
        if (v.owner == source) {
            v.paused = false;
        }
    }
}

// One-shots take over only place and blend, keeping the volume and pitch of their start. Nothing
// is logged.
void SilentAudioBackend::Update(AudioSourceId source, const AudioVoice& voice) {
    const auto it = mains_.find(source);
    if (it != mains_.end()) {
        it->second.settings = voice;
    }
    for (Voice& v : oneShots_) {
        if (v.owner == source) {
            v.settings.position = voice.position;
            v.settings.spatialBlend = voice.spatialBlend;
        }
    }
}

void SilentAudioBackend::Release(AudioSourceId source) {
    Silence(AudioCallKind::Release, source);
}

// The end of a clip is noticed in Tick, so this stays true until the Tick that reaches it.
bool SilentAudioBackend::IsPlaying(AudioSourceId source) const {
    const auto it = mains_.find(source);
    return it != mains_.end() && !it->second.paused;
}

bool SilentAudioBackend::IsPaused(AudioSourceId source) const {
    const auto it = mains_.find(source);
    return it != mains_.end() && it->second.paused;
}

float SilentAudioBackend::Time(AudioSourceId source) const {
    const auto it = mains_.find(source);
    return it != mains_.end() ? static_cast<float>(it->second.position) : 0.0f;
}

void SilentAudioBackend::PlayOneShot(AudioSourceId source, const AudioClipPtr& clip,
                                     const AudioVoice& voice) {
    if (!clip) {
        return;
    }
    Voice shot;
    shot.owner = source;
    shot.clip = clip;
    shot.settings = voice;
    // Cleared before logging and storing, so that Advance ends the voice after one pass.
    shot.settings.loop = false;
    // A one-shot without an owner is logged as a clip at a point.
    Record(source == NoAudioSource ? AudioCallKind::ClipAtPoint : AudioCallKind::OneShot, source,
           clip.get(), shot.settings);
    oneShots_.push_back(std::move(shot));
}

void SilentAudioBackend::SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) {
    listenerPosition_ = position;
    listenerForward_ = forward;
    listenerUp_ = up;
}

// The value is stored and logged as given, without clamping; a default voice carries it into the
// log's volume field.
void SilentAudioBackend::SetMasterVolume(float volume) {
    masterVolume_ = volume;
    AudioVoice voice;
    voice.volume = volume;
    Record(AudioCallKind::MasterVolume, NoAudioSource, nullptr, voice);
}

// Moves in clip seconds, so 0.5 s at pitch 2 advances 1 s. A paused voice stays alive and does not
// move.
bool SilentAudioBackend::Advance(Voice& voice, double seconds) {
    if (voice.paused) {
        return true;
    }
    const double length = voice.clip->Length();
    voice.position += seconds * voice.settings.pitch;
    if (voice.position < length) {
        return true;
    }
    // An empty clip ends even when it loops, which also keeps a zero length out of the fmod below.
    if (!voice.settings.loop || length <= 0.0) {
        return false;
    }
    // Carries the overshoot into the next round: in a 2 s loop, 2.2 becomes 0.2, so long ticks do
    // not make the loop drift.
    voice.position = std::fmod(voice.position, length);
    return true;
}

void SilentAudioBackend::Tick(float unscaledDeltaTime) {
    // A negative or NaN step counts as 0, so positions never run backwards.
    const double dt = unscaledDeltaTime > 0.0f ? unscaledDeltaTime : 0.0;
    for (auto it = mains_.begin(); it != mains_.end();) {
        it = Advance(it->second, dt) ? std::next(it) : mains_.erase(it);
    }
    std::erase_if(oneShots_, [dt](Voice& v) { return !Advance(v, dt); });
}

int SilentAudioBackend::VoiceCount() const {
    return static_cast<int>(mains_.size() + oneShots_.size());
}

// Looks only at kept entries; calls dropped past the limit are not included.
std::size_t SilentAudioBackend::Count(AudioCallKind kind) const {
    std::size_t n = 0;
    for (const AudioCall& call : calls_) {
        n += call.kind == kind ? 1 : 0;
    }
    return n;
}

// Makes room for new entries; voices under way are untouched.
void SilentAudioBackend::ClearCalls() {
    calls_.clear();
    dropped_ = 0;
}

}  // namespace platform
