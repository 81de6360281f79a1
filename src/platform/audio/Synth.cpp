/*
 * Makes sounds as vectors of float samples. A source fills a vector from a running phase or seeded
 * noise, shaping steps take it by value, change it in place and hand it back, and the clip methods
 * wrap the result together with the sample rate. That rate is the only state a Synth holds.
 * Samples carry no rate of their own, so one chain should stay with Synths of the same rate.
 * Lengths in seconds pass through one rounding function, which also checks them.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "platform/core/Random.h"

namespace platform {

namespace {

constexpr double TwoPi = 6.283185307179586;

[[noreturn]] void Fail(const std::string& what, float value) {
    std::ostringstream text;
    text << "Synth: " << what << ", got " << value;
    throw std::invalid_argument(text.str());
}

void CheckSeconds(float seconds, const char* name) {
    // Written as a negated range so that NaN, which fails both comparisons, is rejected as well.
    if (!(seconds >= 0.0f && seconds <= Synth::MaxSeconds)) {
        Fail(std::string(name) + " must be 0.." + std::to_string(Synth::MaxSeconds) + " seconds",
             seconds);
    }
}

void CheckHz(float hz, const char* name) {
    if (!(hz > 0.0f && std::isfinite(hz))) {
        Fail(std::string(name) + " must be > 0 Hz", hz);
    }
}

// One cycle of the wave at phase p in [0, 1); all but the square start at 0 and rise.
float Wave(Waveform wave, double p) {
    switch (wave) {
        case Waveform::Sine:
            return static_cast<float>(std::sin(TwoPi * p));
        case Waveform::Square:
            return p < 0.5 ? 1.0f : -1.0f;
        case Waveform::Triangle: {
            // The quarter-cycle shift makes the wave start at 0: p = 0 gives q = 0.25 and 1 - 4 *
            // 0.25 = 0, p = 0.25 gives the top 1, and p = 0.75 wraps q to 0 and gives -1.
            const double q = std::fmod(p + 0.25, 1.0);
            return static_cast<float>(1.0 - 4.0 * std::fabs(q - 0.5));
        }
        case Waveform::Saw:
            // Half a cycle of shift puts the drop in the middle: the value rises from 0 towards 1
            // just before p = 0.5, falls to -1 there and climbs back to 0.
            return static_cast<float>(2.0 * std::fmod(p + 0.5, 1.0) - 1.0);
    }
    return 0.0f;
}

}  // namespace

Synth::Synth(int sampleRate) : sampleRate_(sampleRate) {
    if (sampleRate < AudioClip::MinSampleRate || sampleRate > AudioClip::MaxSampleRate) {
        Fail("sample rate must be " + std::to_string(AudioClip::MinSampleRate) + ".." +
                 std::to_string(AudioClip::MaxSampleRate) + " Hz",
             static_cast<float>(sampleRate));
    }
}

std::size_t Synth::SampleCount(float seconds) const {
    CheckSeconds(seconds, "length");
    // Multiplied as double because a float holds whole numbers exactly only up to 16777216, while
    // 600 seconds at 44100 Hz is 26460000 samples.
    return static_cast<std::size_t>(std::llround(static_cast<double>(seconds) * sampleRate_));
}

float Synth::NoteHz(int midiNote) {
    // Twelve notes double the frequency, so 81 gives 880 Hz and 57 gives 220 Hz. Dividing by 12.0
    // keeps the fraction that an integer division would drop.
    return static_cast<float>(440.0 * std::pow(2.0, (midiNote - 69) / 12.0));
}

Synth::Samples Synth::Tone(Waveform wave, float hz, float seconds) const {
    return Sweep(wave, hz, hz, seconds, SweepCurve::Linear);
}

Synth::Samples Synth::Sweep(Waveform wave, float startHz, float endHz, float seconds,
                            SweepCurve curve) const {
    CheckHz(startHz, "start frequency");
    CheckHz(endHz, "end frequency");
    Samples out(SampleCount(seconds));
    const double n = static_cast<double>(out.size());
    const double ratio = static_cast<double>(endHz) / startHz;
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Runs from 0 at the first sample to exactly 1 at the last, so the glide reaches endHz. A
        // single sample would divide by zero, hence the fixed 0.
        const double t = n > 1.0 ? static_cast<double>(i) / (n - 1.0) : 0.0;
        // From 220 to 880 Hz, the halfway point is 550 Hz on the linear curve and 220 * 4^0.5 =
        // 440 Hz on the exponential one.
        const double hz = curve == SweepCurve::Linear ? startHz + (endHz - startHz) * t
                                                      : startHz * std::pow(ratio, t);
        out[i] = Wave(wave, phase);
        // Adding up each sample's step keeps the wave continuous while hz changes; working the
        // phase out from i and the current hz would make it jump.
        phase += hz / sampleRate_;
        // Subtracting the floor, not just 1, keeps the phase in the range Wave expects even when
        // hz is above the sample rate.
        phase -= std::floor(phase);
    }
    return out;
}

Synth::Samples Synth::Noise(NoiseColour colour, float seconds, std::uint64_t seed) const {
    Samples out(SampleCount(seconds));
    Random random(seed);
    // Paul Kellet's economy filter: three poles give a slope close enough to pink for effects.
    float b0 = 0.0f;
    float b1 = 0.0f;
    float b2 = 0.0f;
    for (float& s : out) {
        const float white = random.Range(-1.0f, 1.0f);
        if (colour == NoiseColour::White) {
            s = white;
            continue;
        }
        b0 = 0.99765f * b0 + white * 0.0990460f;
        b1 = 0.96300f * b1 + white * 0.2965164f;
        b2 = 0.57000f * b2 + white * 1.0526913f;
        // A long run of same-signed input can push the poles' sum far past 1, so the quarter scale
        // alone does not bound it and the clamp does.
        s = std::clamp((b0 + b1 + b2 + white * 0.1848f) * 0.25f, -1.0f, 1.0f);
    }
    return out;
}

Synth::Samples Synth::Silence(float seconds) const {
    return Samples(SampleCount(seconds), 0.0f);
}

Synth::Samples Synth::ApplyEnvelope(Samples signal, const Envelope& envelope) const {
    CheckSeconds(envelope.attack, "envelope attack");
    CheckSeconds(envelope.decay, "envelope decay");
    CheckSeconds(envelope.release, "envelope release");
    if (!(envelope.sustain >= 0.0f && envelope.sustain <= 1.0f)) {
        Fail("envelope sustain must be 0..1", envelope.sustain);
    }
    const double rate = sampleRate_;
    const double total = static_cast<double>(signal.size()) / rate;
    const double attack = envelope.attack;
    const double decay = envelope.decay;
    const double release = envelope.release;
    const double sustain = envelope.sustain;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        double level = sustain;
        // A zero attack or decay never enters its branch, so neither division sees a zero.
        if (t < attack) {
            level = t / attack;
        } else if (t < attack + decay) {
            level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
        }
        if (release > 0.0) {
            // The release multiplies the level instead of replacing it, so it may overlap attack
            // or decay without a jump. With a 0.05 s release at 44100 Hz, the last sample is still
            // one step from the end and keeps 1/2205 of its level.
            level *= std::clamp((total - t) / release, 0.0, 1.0);
        }
        signal[i] = static_cast<float>(signal[i] * level);
    }
    return signal;
}

Synth::Samples Synth::LowPass(Samples signal, float cutoffHz) const {
    CheckHz(cutoffHz, "cutoff");
    // Lies between 0 and 1 for a positive cutoff, so y moves towards the input without
    // overshooting. For example, 3000 Hz at 44100 Hz gives about 0.35.
    const double a = 1.0 - std::exp(-TwoPi * cutoffHz / sampleRate_);
    double y = 0.0;
    for (float& s : signal) {
        y += a * (s - y);
        s = static_cast<float>(y);
    }
    return signal;
}

Synth::Samples Synth::Gain(Samples signal, float gain) {
    if (!std::isfinite(gain)) {
        Fail("gain must be finite", gain);
    }
    for (float& s : signal) {
        s *= gain;
    }
    return signal;
}

Synth::Samples Synth::Normalize(Samples signal, float peak) {
    if (!(peak >= 0.0f && peak <= 1.0f)) {
        Fail("normalise peak must be 0..1", peak);
    }
    float largest = 0.0f;
    for (const float s : signal) {
        largest = std::max(largest, std::fabs(s));
    }
    // Silence has no peak to divide by and is returned as it is.
    if (largest > 0.0f) {
        signal = Gain(std::move(signal), peak / largest);
    }
    return signal;
}

Synth::Samples Synth::Mix(Samples base, const Samples& layer, float offsetSeconds,
                          float layerGain) const {
    if (!std::isfinite(layerGain)) {
        Fail("layer gain must be finite", layerGain);
    }
    const std::size_t offset = SampleCount(offsetSeconds);
    // Only ever lengthens: a layer of 1000 samples at offset 22050 grows a base of 10000 to 23050,
    // with zeros in the gap. Sums are not clamped.
    if (base.size() < offset + layer.size()) {
        base.resize(offset + layer.size(), 0.0f);
    }
    for (std::size_t i = 0; i < layer.size(); ++i) {
        base[offset + i] += layer[i] * layerGain;
    }
    return base;
}

Synth::Samples Synth::Concat(Samples first, const Samples& second) {
    // first is the callee's own vector, so passing the same signal for both arguments is fine.
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

AudioClipPtr Synth::Clip(std::string name, Samples signal) const {
    return std::make_shared<const AudioClip>(std::move(name), sampleRate_, std::move(signal));
}

AudioClipPtr Synth::LazyClip(std::string name, float seconds, std::function<Samples()> make) const {
    // SampleCount runs here, so a bad length throws at this call and not when the samples are
    // made.
    return std::make_shared<const AudioClip>(std::move(name), sampleRate_, SampleCount(seconds),
                                             std::move(make));
}

AudioClipPtr Synth::LazyClip(std::string name, std::function<Samples()> make) const {
    return std::make_shared<const AudioClip>(std::move(name), sampleRate_, AudioClip::MadeLength,
                                             std::move(make));
}

// The examples check what they are given at once, as an eager recipe would, and make the samples
// later.

AudioClipPtr Synth::Blip(std::string name, float hz, float seconds) const {
    CheckHz(hz, "start frequency");
    CheckSeconds(seconds, "length");
    // The lambda holds a copy of the Synth, so the clip may outlive the one that made it.
    return LazyClip(std::move(name), [synth = *this, hz, seconds] {
        Samples s = synth.Tone(Waveform::Square, hz, seconds);
        // The cutoff follows the pitch, 3520 Hz for 880 Hz, until the cap of 19845 Hz at a 44100
        // Hz rate takes over.
        s = synth.LowPass(std::move(s),
                          std::min(hz * 4.0f, 0.45f * static_cast<float>(synth.sampleRate_)));
        s = synth.ApplyEnvelope(std::move(s), {0.003f, seconds * 0.3f, 0.6f, seconds * 0.4f});
        // Comes last because the filter and the envelope both change the peak.
        return Normalize(std::move(s), 0.5f);
    });
}

AudioClipPtr Synth::Chirp(std::string name, float startHz, float endHz, float seconds) const {
    CheckHz(startHz, "start frequency");
    CheckHz(endHz, "end frequency");
    CheckSeconds(seconds, "length");
    return LazyClip(std::move(name), [synth = *this, startHz, endHz, seconds] {
        Samples s = synth.Sweep(Waveform::Sine, startHz, endHz, seconds);
        s = synth.ApplyEnvelope(std::move(s), {0.004f, seconds * 0.25f, 0.7f, seconds * 0.5f});
        return Normalize(std::move(s), 0.6f);
    });
}

AudioClipPtr Synth::NoiseBurst(std::string name, float seconds, float cutoffHz,
                               std::uint64_t seed) const {
    CheckSeconds(seconds, "length");
    CheckHz(cutoffHz, "cutoff");
    return LazyClip(std::move(name), [synth = *this, seconds, cutoffHz, seed] {
        Samples s = synth.Noise(NoiseColour::White, seconds, seed);
        s = synth.LowPass(std::move(s), cutoffHz);
        // For 0.15 s the decay ends at 0.031 s and the release starts at 0.0375 s, so most of the
        // burst is fading out.
        s = synth.ApplyEnvelope(std::move(s), {0.001f, seconds * 0.2f, 0.35f, seconds * 0.75f});
        return Normalize(std::move(s), 0.8f);
    });
}

}  // namespace platform
