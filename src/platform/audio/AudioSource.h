#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace platform {

class Audio;

struct AudioSourceSettings {
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // > 0; 1 plays the clip as made
    bool loop = false;
    // Play the clip when the source is created, and again whenever it is activated.
    bool playOnCreate = false;
    float spatialBlend = 0.0f;   // 0 sounds at the listener, 1 at the object
    float minDistance = 1.0f;    // world units: full volume closer than this
    float maxDistance = 500.0f;  // world units: no further fading beyond this
};

// A speaker on a scene object: one main clip that plays, pauses, resumes and stops, and any
// number of one-shots over it. Deactivating the object stops it; destroying it stops it for good.
class AudioSource : public Component {
public:
    explicit AudioSource(AudioClipPtr clip = nullptr, const AudioSourceSettings& settings = {});
    ~AudioSource() override;

    // settings
    [[nodiscard]] const AudioClipPtr& Clip() const { return clip_; }
    // A different clip stops the one that plays.
    void SetClip(AudioClipPtr clip);
    [[nodiscard]] float Volume() const { return settings_.volume; }
    void SetVolume(float volume);  // clamped to 0..1
    [[nodiscard]] float Pitch() const { return settings_.pitch; }
    void SetPitch(float pitch);  // > 0; anything else is refused with a warning
    [[nodiscard]] bool Loop() const { return settings_.loop; }
    void SetLoop(bool loop);
    [[nodiscard]] bool PlayOnCreate() const { return settings_.playOnCreate; }
    void SetPlayOnCreate(bool play) { settings_.playOnCreate = play; }
    [[nodiscard]] float SpatialBlend() const { return settings_.spatialBlend; }
    void SetSpatialBlend(float blend);  // clamped to 0..1
    [[nodiscard]] float MinDistance() const { return settings_.minDistance; }
    [[nodiscard]] float MaxDistance() const { return settings_.maxDistance; }
    void SetDistances(float minDistance, float maxDistance);  // world units, 0 < min <= max

    // playback of the main clip
    // From the start; a clip that plays or is paused starts over.
    void Play();
    // Stops the main clip and this source's one-shots.
    void Stop();
    // Holds the main clip and the one-shots where they are; nothing when not playing.
    void Pause();
    // Continues from where Pause held it; nothing when not paused.
    void Resume();
    // Plays `clip` once over whatever plays here, at this source's volume × volumeScale and at
    // its pitch of this moment, so rapid calls overlap and later pitch changes leave it alone.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);

    // The main clip is under way and not paused; a clip ends after its length / pitch.
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsPaused() const;
    // seconds into the main clip; 0 when it neither plays nor is paused
    [[nodiscard]] float Time() const;

    [[nodiscard]] AudioSourceId Id() const { return id_; }
    // What the backend is told: the settings of this moment, placed at the object.
    [[nodiscard]] AudioVoice Voice() const;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    [[nodiscard]] bool CanPlay(const char* operation) const;
    void Push();
    void ReleaseVoices();

    Audio* audio_;
    AudioSourceId id_;
    AudioClipPtr clip_;
    AudioSourceSettings settings_;
    bool released_ = false;
};

}  // namespace platform
