#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Math.h"

namespace platform {

class Time;

enum class AudioCallKind { Play, Stop, Pause, Resume, OneShot, ClipAtPoint, Release, MasterVolume };

[[nodiscard]] const char* ToString(AudioCallKind kind);

// One call a backend received, as the tests and the headless dump read it.
struct AudioCall {
    AudioCallKind kind = AudioCallKind::Play;
    std::string clip;  // the clip's name; for Stop, Pause, Resume and Release the main clip's
    AudioSourceId source = NoAudioSource;
    float volume = 1.0f;  // 0..1: the voice's volume, or the master volume
    float pitch = 1.0f;
    float spatialBlend = 0.0f;
    Vec3 position{0.0f};  // world units
    double time = 0.0;    // scaled engine seconds
    std::uint64_t frame = 0;
};

// The backend of the headless runner and the tests: no device, no output. It records every call
// that starts, holds, continues or ends a sound, and every master volume change (not the
// per-frame updates, not the listener), and keeps each voice's playback position in unscaled
// time, so a clip plays for its length / pitch as it would on a device.
class SilentAudioBackend final : public AudioBackend {
public:
    static constexpr std::size_t MaxCalls = 100000;

    // `clock` stamps the recorded calls; it may be null.
    explicit SilentAudioBackend(const platform::Time* clock = nullptr) : clock_(clock) {}

    [[nodiscard]] const char* Name() const override { return "silent"; }

    void Play(AudioSourceId source, const AudioClipPtr& clip, const AudioVoice& voice) override;
    void Stop(AudioSourceId source) override;
    void Pause(AudioSourceId source) override;
    void Resume(AudioSourceId source) override;
    void Update(AudioSourceId source, const AudioVoice& voice) override;
    void Release(AudioSourceId source) override;
    [[nodiscard]] bool IsPlaying(AudioSourceId source) const override;
    [[nodiscard]] bool IsPaused(AudioSourceId source) const override;
    [[nodiscard]] float Time(AudioSourceId source) const override;
    void PlayOneShot(AudioSourceId source, const AudioClipPtr& clip,
                     const AudioVoice& voice) override;
    void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) override;
    void SetMasterVolume(float volume) override;
    void Tick(float unscaledDeltaTime) override;
    [[nodiscard]] int VoiceCount() const override;

    // recording
    [[nodiscard]] const std::vector<AudioCall>& Calls() const { return calls_; }
    // Calls past MaxCalls, counted but not kept.
    [[nodiscard]] std::size_t DroppedCalls() const { return dropped_; }
    [[nodiscard]] std::size_t Count(AudioCallKind kind) const;
    void ClearCalls();

    // state
    [[nodiscard]] float MasterVolume() const { return masterVolume_; }
    [[nodiscard]] const Vec3& ListenerPosition() const { return listenerPosition_; }
    [[nodiscard]] const Vec3& ListenerForward() const { return listenerForward_; }
    [[nodiscard]] const Vec3& ListenerUp() const { return listenerUp_; }
    // One-shots under way now, paused ones included.
    [[nodiscard]] int OneShotCount() const { return static_cast<int>(oneShots_.size()); }

private:
    struct Voice {
        AudioSourceId owner = NoAudioSource;
        AudioClipPtr clip;
        AudioVoice settings;
        double position = 0.0;  // seconds into the clip
        bool paused = false;
    };

    void Record(AudioCallKind kind, AudioSourceId source, const AudioClip* clip,
                const AudioVoice& voice);
    void RecordOn(AudioCallKind kind, AudioSourceId source);
    // The source has a main clip or one-shots under way.
    [[nodiscard]] bool Sounds(AudioSourceId source) const;
    // Ends every voice of the source, recording the call when there was one.
    void Silence(AudioCallKind kind, AudioSourceId source);
    // Advances a voice; false once it has ended.
    static bool Advance(Voice& voice, double seconds);

    const platform::Time* clock_;
    std::map<AudioSourceId, Voice> mains_;
    std::vector<Voice> oneShots_;
    std::vector<AudioCall> calls_;
    std::size_t dropped_ = 0;
    float masterVolume_ = 1.0f;
    Vec3 listenerPosition_{0.0f};
    Vec3 listenerForward_{0.0f, 0.0f, 1.0f};
    Vec3 listenerUp_{0.0f, 1.0f, 0.0f};
};

}  // namespace platform
