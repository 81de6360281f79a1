#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"

namespace platform {

class AudioSource;
class Scene;
class SilentAudioBackend;

// The engine's sound: the backend every audio source plays through, the listener, the master
// volume and mute. A headless engine plays silently (and records what it plays); otherwise it
// opens the sound device and falls back to silence when there is none. Sound runs on unscaled
// time: a time scale of 0 does not pause it.
class Audio {
public:
    explicit Audio(Scene& scene);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Once a frame after the late updates: sources pass on where they are, then the backend
    // advances.
    void Tick();

    // backends; switching stops whatever sounds
    // Opens the sound device (the default one for an empty name). When none opens, the present
    // backend stays (the silent one, unless a device was opened before) and one warning says so.
    bool OpenDevice(const std::string& deviceName = {});
    void UseSilentBackend();
    void UseBackend(std::unique_ptr<AudioBackend> backend);
    [[nodiscard]] AudioBackend& backend() { return *backend_; }
    [[nodiscard]] const AudioBackend& backend() const { return *backend_; }
    // The recording backend, or null while another one plays.
    [[nodiscard]] SilentAudioBackend* Silent() const;

    // mix
    void SetMuted(bool muted);
    [[nodiscard]] bool IsMuted() const { return muted_; }
    void SetMasterVolume(float volume);  // 0..1
    [[nodiscard]] float MasterVolume() const { return masterVolume_; }

    // The ears of the player: the main camera or the figure, set by the game or the frontend.
    void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up = VecUp);
    [[nodiscard]] const Vec3& ListenerPosition() const { return listenerPosition_; }
    [[nodiscard]] const Vec3& ListenerForward() const { return listenerForward_; }

    // Plays a clip once at a world position, fully positional, at `volume` (0..1).
    void PlayClipAtPoint(const AudioClipPtr& clip, const Vec3& position, float volume = 1.0f);

    // Audio sources alive now.
    [[nodiscard]] int SourceCount() const { return static_cast<int>(sources_.size()); }

private:
    friend class AudioSource;
    AudioSourceId Register(AudioSource& source);
    void Unregister(AudioSourceId id);
    void ApplyMix();

    Scene& scene_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;  // in id order
    AudioSourceId nextId_ = 1;
    bool muted_ = false;
    float masterVolume_ = 1.0f;
    Vec3 listenerPosition_{0.0f};
    Vec3 listenerForward_{0.0f, 0.0f, 1.0f};
    Vec3 listenerUp_{0.0f, 1.0f, 0.0f};
};

}  // namespace platform
