#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A sound: mono PCM samples in [-1, 1] at a sample rate. Clips are immutable once made and are
// shared by every source and voice that plays them.
class AudioClip {
public:
    static constexpr int MinSampleRate = 8000;    // samples per second
    static constexpr int MaxSampleRate = 192000;  // samples per second

    // Throws std::invalid_argument for a sample rate outside the limits above. Samples outside
    // [-1, 1] are clamped and non-finite ones become silence.
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] int SampleRate() const { return sampleRate_; }
    [[nodiscard]] const std::vector<float>& Samples() const { return samples_; }
    [[nodiscard]] std::size_t SampleCount() const { return samples_.size(); }
    // seconds
    [[nodiscard]] float Length() const;
    // The largest absolute sample, 0..1.
    [[nodiscard]] float Peak() const;

private:
    std::string name_;
    int sampleRate_;
    std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace platform
