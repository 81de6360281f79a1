#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

enum class Waveform { Sine, Square, Triangle, Saw };
enum class SweepCurve { Linear, Exponential };
enum class NoiseColour { White, Pink };

// Attack, decay and release in seconds (>= 0); sustain is a level, 0..1. The release ends with
// the signal, so a signal shorter than attack + decay + release is cut into by its release.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
};

// Builds sounds from oscillators, noise and filters, so the game needs no audio files. Every
// operation is deterministic: the same calls give the same samples on every platform. Bad
// arguments throw std::invalid_argument naming the argument.
//
//   Synth synth;
//   auto coin = synth.Clip("coin", synth.ApplyEnvelope(
//       synth.Sweep(Waveform::Square, 988.0f, 1319.0f, 0.12f), {0.002f, 0.03f, 0.5f, 0.06f}));
class Synth {
public:
    using Samples = std::vector<float>;

    static constexpr int DefaultSampleRate = 44100;  // samples per second
    static constexpr float MaxSeconds = 600.0f;      // longest signal one call makes

    explicit Synth(int sampleRate = DefaultSampleRate);

    [[nodiscard]] int SampleRate() const { return sampleRate_; }
    // Samples in `seconds` (>= 0, <= MaxSeconds), rounded to the nearest.
    [[nodiscard]] std::size_t SampleCount(float seconds) const;
    // Hz of a MIDI note number (69 is A4, 440 Hz).
    [[nodiscard]] static float NoteHz(int midiNote);

    // sources, each starting at phase 0 with amplitude 1 (the square starts high)
    [[nodiscard]] Samples Tone(Waveform wave, float hz, float seconds) const;
    // A tone gliding from startHz to endHz (both > 0) over its length.
    [[nodiscard]] Samples Sweep(Waveform wave, float startHz, float endHz, float seconds,
                                SweepCurve curve = SweepCurve::Exponential) const;
    // White noise, or pink-ish noise (about -3 dB per octave); the seed picks the pattern.
    [[nodiscard]] Samples Noise(NoiseColour colour, float seconds, std::uint64_t seed = 1) const;
    [[nodiscard]] Samples Silence(float seconds) const;

    // shaping
    [[nodiscard]] Samples ApplyEnvelope(Samples signal, const Envelope& envelope) const;
    // One-pole low-pass at cutoffHz (> 0).
    [[nodiscard]] Samples LowPass(Samples signal, float cutoffHz) const;
    [[nodiscard]] static Samples Gain(Samples signal, float gain);
    // Scales so that the largest absolute sample is `peak` (0..1); silence stays silent.
    [[nodiscard]] static Samples Normalize(Samples signal, float peak = 1.0f);

    // combining
    // Adds `layer` × layerGain into `base`, starting offsetSeconds (>= 0) in; the result is as
    // long as whichever ends last.
    [[nodiscard]] Samples Mix(Samples base, const Samples& layer, float offsetSeconds = 0.0f,
                              float layerGain = 1.0f) const;
    [[nodiscard]] static Samples Concat(Samples first, const Samples& second);

    [[nodiscard]] AudioClipPtr Clip(std::string name, Samples signal) const;
    // A clip `seconds` long whose samples `make` gives only once they are needed (AudioClip).
    [[nodiscard]] AudioClipPtr LazyClip(std::string name, float seconds,
                                        std::function<Samples()> make) const;
    // A clip of whatever `make` gives, made only once it is needed, its length too.
    [[nodiscard]] AudioClipPtr LazyClip(std::string name, std::function<Samples()> make) const;

    // ready-made examples, made only once they are needed
    // A short square beep with a soft edge (UI ticks, pick-ups).
    [[nodiscard]] AudioClipPtr Blip(std::string name, float hz = 880.0f,
                                    float seconds = 0.08f) const;
    // A sine glide with a quick attack (coins, jumps, alarms).
    [[nodiscard]] AudioClipPtr Chirp(std::string name, float startHz, float endHz,
                                     float seconds) const;
    // Filtered noise with a sharp attack and a fast decay (shots, hits, thumps).
    [[nodiscard]] AudioClipPtr NoiseBurst(std::string name, float seconds = 0.15f,
                                          float cutoffHz = 3000.0f, std::uint64_t seed = 1) const;

private:
    int sampleRate_;
};

}  // namespace platform
