/*
 * Holds a clip's samples, given at construction or made once from a recipe, and derives count,
 * length and peak from them. Samples() is the gate: it makes missing samples on the calling
 * thread, or waits for the thread Prepare() started. mutex_ settles which of the two runs Make(),
 * and ready_, stored last, publishes the result, so a ready clip is read without a lock.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace platform {

namespace {
void Clean(std::vector<float>& samples) {
    // std::clamp would let a NaN through, so non-finite values are caught first: 1.5 becomes 1,
    // while NaN and infinity both become 0.
    for (float& s : samples) {
        s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    }
}
}  // namespace

void AudioClip::CheckRate(const std::string& name, int sampleRate) {
    if (sampleRate < MinSampleRate || sampleRate > MaxSampleRate) {
        throw std::invalid_argument("audio clip '" + name + "': sample rate " +
                                    std::to_string(sampleRate) + " Hz is outside " +
                                    std::to_string(MinSampleRate) + ".." +
                                    std::to_string(MaxSampleRate));
    }
}

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      sampleCount_(samples.size()),
      samples_(std::move(samples)) {
    CheckRate(name_, sampleRate);
    Clean(samples_);
    ready_.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string name, int sampleRate, std::size_t sampleCount, Recipe make)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      sampleCount_(sampleCount == MadeLength ? 0 : sampleCount),
      sized_(sampleCount != MadeLength),
      make_(std::move(make)) {
    CheckRate(name_, sampleRate);
    if (!make_) {
        throw std::invalid_argument("audio clip '" + name_ + "': no recipe for its samples");
    }
}

AudioClip::~AudioClip() = default;

std::size_t AudioClip::SampleCount() const {
    if (!sized_) {
        (void)Samples();
    }
    return sampleCount_;
}

// Runs under the lock Samples() took or on Prepare()'s thread, and must not lock mutex_ itself:
// Samples() holds it while waiting for that thread. A recipe that throws leaves make_ in place, so
// a later call tries again.
void AudioClip::Make() const {
    std::vector<float> samples = make_();
    if (sized_) {
        samples.resize(sampleCount_, 0.0f);
    } else {
        sampleCount_ = samples.size();
    }
    Clean(samples);
    samples_ = std::move(samples);
    make_ = nullptr;
    ready_.store(true, std::memory_order_release);
}

const std::vector<float>& AudioClip::Samples() const {
    if (!Ready()) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (making_.valid()) {
            making_.get();  // a recipe that threw there throws here
        } else if (!Ready()) {
            Make();
        }
    }
    return samples_;
}

void AudioClip::Prepare() const {
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    const std::lock_guard<std::mutex> lock(mutex_);
    if (Ready() || making_.valid()) {
        return;
    }
    making_ = std::async(std::launch::async, [this] { Make(); });
#endif
}

float AudioClip::Length() const {
    // 66150 samples at 44100 Hz give 1.5 s; CheckRate() has ruled out a rate of 0.
    return static_cast<float>(static_cast<double>(SampleCount()) / sampleRate_);
}

float AudioClip::Peak() const {
    float peak = 0.0f;
    for (const float s : Samples()) {
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

}  // namespace platform
