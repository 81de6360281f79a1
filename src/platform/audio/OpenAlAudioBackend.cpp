/*
 * Plays clips on an OpenAL device, with one device source per main clip and a bounded pool of them
 * for one-shots. Play() and PlayOneShot() pick a Voice and hand it to Start(), which fetches the
 * clip's buffer, applies the settings and starts the device source. A main clip whose samples are
 * not ready is parked in waiting, and Tick() starts it later; Tick() also places sounding voices
 * around the moved listener, frees finished one-shots and now and then sweeps buffers. OpenAL acts
 * on whichever context is current, so public calls that reach the device run MakeCurrent() first
 * and the private helpers rely on it.
 */
#include "platform/audio/OpenAlAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

// Drop buffers nothing holds any more about every few seconds at 60 frames a second.
constexpr int SweepEveryTicks = 300;

std::string AlcErrorText(ALCdevice* device) {
    const ALCenum code = alcGetError(device);
    const ALCchar* text = alcGetString(device, code);
    return text != nullptr ? std::string(text) : "error " + std::to_string(code);
}

}  // namespace

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(const std::string& deviceName,
                                                             std::string* error) {
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (device == nullptr) {
        if (error != nullptr) {
            *error = deviceName.empty() ? "no default sound device"
                                        : "no sound device named '" + deviceName + "'";
        }
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        if (error != nullptr) {
            *error = "the sound device opened but gave no context: " + AlcErrorText(device);
        }
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return nullptr;
    }
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    return std::unique_ptr<OpenAlAudioBackend>(
        new OpenAlAudioBackend(device, context, name != nullptr ? name : deviceName));
}

OpenAlAudioBackend::OpenAlAudioBackend(ALCdevice* device, ALCcontext* context,
                                       std::string deviceName)
    : device_(device), context_(context), deviceName_(std::move(deviceName)) {
    // With this model a voice with minDistance 1 heard from 4 units away sounds at 1/4 of its
    // gain.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // The device listener stays at the origin looking down -z; voices are placed relative to it.
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    alListenerf(AL_GAIN, 1.0f);
    oneShots_.reserve(OneShotVoices);
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    MakeCurrent();
    // Sources go before buffers because OpenAL refuses to delete a buffer that a source still
    // uses; the context goes after both, and the device last.
    for (auto& [id, voice] : mains_) {
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
    }
    for (Voice& voice : oneShots_) {
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
    }
    for (auto& [clip, buffer] : buffers_) {
        alDeleteBuffers(1, &buffer.buffer);
    }
    if (alcGetCurrentContext() == context_) {
        alcMakeContextCurrent(nullptr);
    }
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void OpenAlAudioBackend::MakeCurrent() const {
    // One context is current per process; another engine's backend may have taken it.
    if (alcGetCurrentContext() != context_) {
        alcMakeContextCurrent(context_);
    }
}

ALint OpenAlAudioBackend::State(ALuint source) const {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

bool OpenAlAudioBackend::Sounding(ALuint source) const {
    const ALint state = State(source);
    return state == AL_PLAYING || state == AL_PAUSED;
}

// Returns the clip's device buffer, uploading it on first use, or 0 when the device refuses; a
// refusal is not cached, so the next start tries again. Samples that are not ready are made or
// awaited here, on the calling thread.
ALuint OpenAlAudioBackend::BufferFor(const AudioClipPtr& clip) {
    const auto found = buffers_.find(clip.get());
    if (found != buffers_.end()) {
        return found->second.buffer;
    }
    std::vector<ALshort> pcm(clip->SampleCount());
    const std::vector<float>& samples = clip->Samples();
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        // Samples lie in [-1, 1], so the result fits 16 bits: 1 becomes 32767, -1 becomes -32767
        // and 0.5 becomes 16384.
        pcm[i] = static_cast<ALshort>(std::lround(samples[i] * 32767.0f));
    }
    // Clears any older error, so the checks below speak only for the calls made here.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
        return 0;
    }
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(ALshort)), clip->SampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    // The entry holds the clip as well, which keeps its address, the key, from being reused by
    // another clip.
    buffers_.emplace(clip.get(), Buffer{clip, buffer});
    return buffer;
}

// The stop comes first because a playing or paused source does not accept another buffer. Letting
// go of the clip lets the sweep drop its buffer once nobody else holds it.
void OpenAlAudioBackend::Detach(Voice& voice) {
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    voice.clip.reset();
}

void OpenAlAudioBackend::Start(Voice& voice, const AudioClipPtr& clip, const AudioVoice& settings) {
    alSourceStop(voice.source);
    voice.settings = settings;
    voice.started = nextStart_++;
    const ALuint buffer = clip->SampleCount() > 0 ? BufferFor(clip) : 0;
    if (buffer == 0) {
        // An empty clip, or one the device would not take: nothing sounds.
        Detach(voice);
        return;
    }
    voice.clip = clip;
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
    Apply(voice);
    alSourcePlay(voice.source);
}

void OpenAlAudioBackend::Apply(const Voice& voice) const {
    const AudioVoice& s = voice.settings;
    alSourcef(voice.source, AL_GAIN, std::clamp(s.volume, 0.0f, 1.0f));
    alSourcef(voice.source, AL_PITCH, std::max(s.pitch, 0.01f));
    alSourcei(voice.source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    alSourcef(voice.source, AL_REFERENCE_DISTANCE, std::max(s.minDistance, 0.01f));
    alSourcef(voice.source, AL_MAX_DISTANCE, std::max(s.maxDistance, s.minDistance));
    Place(voice);
}

// Turns the world offset into the listener's right, up and forward axes, shrunk by the blend. With
// the listener at the origin facing +z, a source at (3, 0, 4) with blend 0.5 goes to (1.5, 0, -2):
// 2.5 units away instead of 5. Blend 0 puts it on the listener, with neither direction nor fading.
void OpenAlAudioBackend::Place(const Voice& voice) const {
    const AudioVoice& s = voice.settings;
    const float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
    const Vec3 offset = (s.position - listenerPosition_) * blend;
    // Our forward is the device's -z.
    alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(voice.source, AL_POSITION, glm::dot(offset, listenerRight_),
               glm::dot(offset, listenerUp_), -glm::dot(offset, listenerForward_));
}

void OpenAlAudioBackend::Play(AudioSourceId source, const AudioClipPtr& clip,
                              const AudioVoice& voice) {
    if (source == NoAudioSource || !clip) {
        return;
    }
    MakeCurrent();
    auto it = mains_.find(source);
    // The device source is made on the first Play() and kept until Release(); when the device
    // gives none, the call does nothing.
    if (it == mains_.end()) {
        alGetError();
        Voice fresh;
        alGenSources(1, &fresh.source);
        if (alGetError() != AL_NO_ERROR) {
            return;
        }
        fresh.owner = source;
        it = mains_.emplace(source, std::move(fresh)).first;
    }
    Voice& main = it->second;
    main.waiting.reset();
    main.waitingPaused = false;
    // Detach() silences the old clip at once, while the new one and its settings wait for Tick()
    // to start them.
    if (!clip->Ready()) {
        clip->Prepare();
        Detach(main);
        main.waiting = clip;
        main.settings = voice;
        return;
    }
    Start(main, clip, voice);
}

// The stopped main clip stays attached until the next start or the sweep, while one-shots are
// detached at once. Dropping waiting keeps Tick() from starting a clip after the stop.
void OpenAlAudioBackend::Stop(AudioSourceId source) {
    MakeCurrent();
    const auto it = mains_.find(source);
    if (it != mains_.end()) {
        alSourceStop(it->second.source);
        it->second.waiting.reset();
    }
    for (Voice& shot : oneShots_) {
        if (shot.owner == source && shot.clip) {
            Detach(shot);
        }
    }
}

void OpenAlAudioBackend::Pause(AudioSourceId source) {
    MakeCurrent();
    const auto it = mains_.find(source);
    if (it != mains_.end() && it->second.waiting) {
        it->second.waitingPaused = true;
        return;
    }
    // The main clip decides for the source: unless it is playing, the one-shots are left as they
    // are.
    if (it == mains_.end() || State(it->second.source) != AL_PLAYING) {
        return;
    }
    alSourcePause(it->second.source);
    for (Voice& shot : oneShots_) {
        if (shot.owner == source && State(shot.source) == AL_PLAYING) {
            alSourcePause(shot.source);
        }
    }
}

void OpenAlAudioBackend::Resume(AudioSourceId source) {
    MakeCurrent();
    const auto it = mains_.find(source);
    if (it != mains_.end() && it->second.waiting) {
        it->second.waitingPaused = false;
        return;
    }
    // alSourcePlay() continues a paused source but restarts a playing one, hence the state checks
    // here and below.
    if (it == mains_.end() || State(it->second.source) != AL_PAUSED) {
        return;
    }
    alSourcePlay(it->second.source);
    for (Voice& shot : oneShots_) {
        if (shot.owner == source && State(shot.source) == AL_PAUSED) {
            alSourcePlay(shot.source);
        }
    }
}

void OpenAlAudioBackend::Update(AudioSourceId source, const AudioVoice& voice) {
    MakeCurrent();
    const auto it = mains_.find(source);
    if (it != mains_.end() && it->second.waiting) {
        it->second.settings = voice;
    } else if (it != mains_.end() && it->second.clip) {
        it->second.settings = voice;
        Apply(it->second);
    }
    // One-shots follow the blend along with the position and keep the rest of their settings.
    for (Voice& shot : oneShots_) {
        if (shot.owner == source && shot.clip) {
            shot.settings.position = voice.position;
            shot.settings.spatialBlend = voice.spatialBlend;
            Place(shot);
        }
    }
}

void OpenAlAudioBackend::Release(AudioSourceId source) {
    MakeCurrent();
    Stop(source);
    // Stop() has already detached the one-shots, whose device sources stay in the pool; only the
    // main clip's own source is deleted.
    const auto it = mains_.find(source);
    if (it != mains_.end()) {
        Detach(it->second);
        alDeleteSources(1, &it->second.source);
        mains_.erase(it);
    }
    for (Voice& shot : oneShots_) {
        if (shot.owner == source) {
            shot.owner = NoAudioSource;
        }
    }
}

bool OpenAlAudioBackend::IsPlaying(AudioSourceId source) const {
    MakeCurrent();
    const auto it = mains_.find(source);
    if (it != mains_.end() && it->second.waiting) {
        return !it->second.waitingPaused;
    }
    return it != mains_.end() && State(it->second.source) == AL_PLAYING;
}

bool OpenAlAudioBackend::IsPaused(AudioSourceId source) const {
    MakeCurrent();
    const auto it = mains_.find(source);
    if (it != mains_.end() && it->second.waiting) {
        return it->second.waitingPaused;
    }
    return it != mains_.end() && State(it->second.source) == AL_PAUSED;
}

float OpenAlAudioBackend::Time(AudioSourceId source) const {
    MakeCurrent();
    const auto it = mains_.find(source);
    if (it == mains_.end() || !Sounding(it->second.source)) {
        return 0.0f;
    }
    ALfloat seconds = 0.0f;
    // Counts seconds of the clip, not of real time: at pitch 2, one second of playing reads 2.
    alGetSourcef(it->second.source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

// Takes the first voice that is neither playing nor paused, else adds one up to OneShotVoices,
// else gives the one started longest ago, even if it still sounds. A device that runs out of
// sources early leads to that last case too; null comes back only when the pool is empty.
OpenAlAudioBackend::Voice* OpenAlAudioBackend::FreeOneShot() {
    for (Voice& shot : oneShots_) {
        if (!Sounding(shot.source)) {
            return &shot;
        }
    }
    if (static_cast<int>(oneShots_.size()) < OneShotVoices) {
        alGetError();
        Voice fresh;
        alGenSources(1, &fresh.source);
        if (alGetError() == AL_NO_ERROR) {
            oneShots_.push_back(std::move(fresh));
            return &oneShots_.back();
        }
    }
    if (oneShots_.empty()) {
        return nullptr;
    }
    return &*std::min_element(oneShots_.begin(), oneShots_.end(),
                              [](const Voice& a, const Voice& b) { return a.started < b.started; });
}

// Unlike Play(), this does not wait for a tick: samples not yet ready are made or awaited inside
// the call.
void OpenAlAudioBackend::PlayOneShot(AudioSourceId source, const AudioClipPtr& clip,
                                     const AudioVoice& voice) {
    if (!clip) {
        return;
    }
    MakeCurrent();
    Voice* shot = FreeOneShot();
    if (shot == nullptr) {
        return;
    }
    AudioVoice settings = voice;
    settings.loop = false;
    shot->owner = source;
    Start(*shot, clip, settings);
}

// Only stores the listener; voices move on the next Tick() or Update(). A forward that normalizes
// to zero is refused whole, position included.
void OpenAlAudioBackend::SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) {
    const Vec3 f = Normalized(forward);
    if (f == VecZero) {
        return;
    }
    Vec3 right = Normalized(glm::cross(up, f));
    if (right == VecZero) {
        // Looking straight along `up`: any right angle to the view will do.
        right = Normalized(glm::cross(std::fabs(f.y) < 0.9f ? VecUp : VecForward, f));
    }
    listenerPosition_ = position;
    listenerForward_ = f;
    listenerRight_ = right;
    // Rebuilt from the other two, so a tilted `up` still ends at a right angle to both.
    listenerUp_ = glm::cross(f, right);
}

void OpenAlAudioBackend::SetMasterVolume(float volume) {
    MakeCurrent();
    alListenerf(AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

void OpenAlAudioBackend::Tick(float /*unscaledDeltaTime*/) {
    MakeCurrent();
    // The listener moves: place every voice that still sounds relative to it again.
    for (auto& [id, voice] : mains_) {
        if (voice.waiting && !voice.waitingPaused && voice.waiting->Ready()) {
            // Taken out of the voice first: Start() overwrites the voice's fields, and from here
            // on the voice no longer counts as waiting.
            const AudioClipPtr clip = std::move(voice.waiting);
            voice.waiting.reset();
            const AudioVoice settings = voice.settings;
            Start(voice, clip, settings);
        }
        if (voice.clip && Sounding(voice.source)) {
            Place(voice);
        }
    }
    for (Voice& shot : oneShots_) {
        if (!shot.clip) {
            continue;
        }
        if (Sounding(shot.source)) {
            Place(shot);
        } else {
            Detach(shot);
        }
    }
    if (++ticksSinceSweep_ >= SweepEveryTicks) {
        ticksSinceSweep_ = 0;
        DropUnusedBuffers();
    }
}

void OpenAlAudioBackend::DropUnusedBuffers() {
    // Ended main clips let go first, or their hold would keep the use count above 1 and the buffer
    // attached to a source.
    for (auto& [id, voice] : mains_) {
        if (voice.clip && !Sounding(voice.source)) {
            Detach(voice);
        }
    }
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        // Only the cache holds the clip: no voice uses the buffer and none can ask for it again.
        if (it->second.clip.use_count() == 1) {
            alDeleteBuffers(1, &it->second.buffer);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

// A waiting clip is left out although IsPlaying() reports it, since nothing of it sounds yet.
int OpenAlAudioBackend::VoiceCount() const {
    MakeCurrent();
    int n = 0;
    for (const auto& [id, voice] : mains_) {
        n += voice.clip && Sounding(voice.source) ? 1 : 0;
    }
    for (const Voice& shot : oneShots_) {
        n += shot.clip && Sounding(shot.source) ? 1 : 0;
    }
    return n;
}

}  // namespace platform
