/*
 * Checks and cleans the samples once on construction, so that playback and the length and peak
 * calculations can rely on finite values in range and a sample rate above zero.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace platform {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {
    if (sampleRate < MinSampleRate || sampleRate > MaxSampleRate) {
        throw std::invalid_argument("audio clip '" + name_ + "': sample rate " +
                                    std::to_string(sampleRate) + " Hz is outside " +
                                    std::to_string(MinSampleRate) + ".." +
                                    std::to_string(MaxSampleRate));
    }
    for (float& s : samples_) {
        // Finiteness is tested first because clamp would pass NaN on unchanged.
        s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    }
}

float AudioClip::Length() const {
    // Divides in double, since a float can't hold every sample count above 16777216 exactly. 22050
    // samples at 44100 Hz give 0.5 s; no samples give 0.
    return static_cast<float>(static_cast<double>(samples_.size()) / sampleRate_);
}

float AudioClip::Peak() const {
    float peak = 0.0f;
    for (const float s : samples_) {
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

}  // namespace platform
