#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Math.h"

namespace platform {

// Sound through OpenAL Soft. Each clip is uploaded once to a buffer (16-bit mono) and kept while
// anything holds the clip; each source with a main clip gets its own device source; one-shots
// share a pool, and when every pool voice sounds the oldest one makes way. Voices are placed
// relative to the listener, scaled by their spatial blend, so a blend of 0 sounds flat. A source's
// clip whose samples are not made yet is made on another thread and starts once it is ready; it
// counts as playing meanwhile.
class OpenAlAudioBackend final : public AudioBackend {
public:
    static constexpr int OneShotVoices = 48;

    // Opens the named device, or the default one for an empty name. Null when no device opens
    // (no sound card, no server); `error` then says why.
    [[nodiscard]] static std::unique_ptr<OpenAlAudioBackend> Open(const std::string& deviceName,
                                                                  std::string* error = nullptr);
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    [[nodiscard]] const char* Name() const override { return "openal"; }
    [[nodiscard]] const std::string& DeviceName() const { return deviceName_; }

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

    // Clips uploaded to the device now.
    [[nodiscard]] int BufferCount() const { return static_cast<int>(buffers_.size()); }

private:
    struct Voice {
        ALuint source = 0;
        AudioSourceId owner = NoAudioSource;
        AudioClipPtr clip;
        // A clip whose samples are still being made: it starts on the first tick they are ready.
        AudioClipPtr waiting;
        bool waitingPaused = false;
        AudioVoice settings;
        std::uint64_t started = 0;  // start order, to find the oldest one-shot
    };
    struct Buffer {
        AudioClipPtr clip;
        ALuint buffer = 0;
    };

    OpenAlAudioBackend(ALCdevice* device, ALCcontext* context, std::string deviceName);

    void MakeCurrent() const;
    [[nodiscard]] ALint State(ALuint source) const;
    [[nodiscard]] bool Sounding(ALuint source) const;  // playing or paused
    [[nodiscard]] ALuint BufferFor(const AudioClipPtr& clip);
    void Start(Voice& voice, const AudioClipPtr& clip, const AudioVoice& settings);
    void Apply(const Voice& voice) const;
    void Place(const Voice& voice) const;
    Voice* FreeOneShot();
    static void Detach(Voice& voice);
    void DropUnusedBuffers();

    ALCdevice* device_;
    ALCcontext* context_;
    std::string deviceName_;
    std::map<AudioSourceId, Voice> mains_;
    std::vector<Voice> oneShots_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    Vec3 listenerPosition_{0.0f};
    Vec3 listenerRight_{1.0f, 0.0f, 0.0f};
    Vec3 listenerUp_{0.0f, 1.0f, 0.0f};
    Vec3 listenerForward_{0.0f, 0.0f, 1.0f};
    std::uint64_t nextStart_ = 1;
    int ticksSinceSweep_ = 0;
};

}  // namespace platform
