#pragma once

#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"

namespace platform {

// Identifies an audio source to a backend; NoAudioSource marks a one-shot at a point.
using AudioSourceId = std::uint32_t;
inline constexpr AudioSourceId NoAudioSource = 0;

// How a voice sounds: what a source hands to the backend with each call.
struct AudioVoice {
    float volume = 1.0f;         // 0..1, before the master volume
    float pitch = 1.0f;          // > 0; 2 plays twice as fast, an octave up
    bool loop = false;           // main clips only; one-shots never loop
    float spatialBlend = 0.0f;   // 0 sounds at the listener, 1 at `position`
    Vec3 position{0.0f};         // world units
    float minDistance = 1.0f;    // world units: full volume closer than this
    float maxDistance = 500.0f;  // world units: no further fading beyond this
};

// The device side of audio. A source's main clip has one voice per source id; one-shots are
// fire-and-forget voices that belong to a source (stopped, paused and released with it) or, with
// NoAudioSource, to nobody. Unknown ids are ignored. Time runs on unscaled seconds: pausing game
// time does not pause sound.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    [[nodiscard]] virtual const char* Name() const = 0;

    // main clip of a source
    // Starts the clip from its beginning, restarting it if it plays or is paused.
    virtual void Play(AudioSourceId source, const AudioClipPtr& clip, const AudioVoice& voice) = 0;
    // Stops the main clip and the source's one-shots.
    virtual void Stop(AudioSourceId source) = 0;
    // Pauses a playing main clip and the source's one-shots; nothing when not playing.
    virtual void Pause(AudioSourceId source) = 0;
    // Continues from where Pause left off; nothing when not paused.
    virtual void Resume(AudioSourceId source) = 0;
    // Follows the source's present settings: the main clip takes all of them, its one-shots the
    // position only (their volume and pitch are those of their call).
    virtual void Update(AudioSourceId source, const AudioVoice& voice) = 0;
    // The source is gone: its sounds stop and the backend forgets it.
    virtual void Release(AudioSourceId source) = 0;
    // The main clip is under way and not paused.
    [[nodiscard]] virtual bool IsPlaying(AudioSourceId source) const = 0;
    [[nodiscard]] virtual bool IsPaused(AudioSourceId source) const = 0;
    // seconds into the main clip; 0 when it neither plays nor is paused
    [[nodiscard]] virtual float Time(AudioSourceId source) const = 0;

    // Plays a clip once over whatever else sounds.
    virtual void PlayOneShot(AudioSourceId source, const AudioClipPtr& clip,
                             const AudioVoice& voice) = 0;

    // listener and mix
    virtual void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) = 0;
    virtual void SetMasterVolume(float volume) = 0;  // 0..1; mute is 0

    // Once a frame, after the scene's late updates, with the frame's unscaled seconds.
    virtual void Tick(float unscaledDeltaTime) = 0;
    // Voices sounding or paused now, main clips and one-shots together.
    [[nodiscard]] virtual int VoiceCount() const = 0;
};

}  // namespace platform
