#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// A sound: mono PCM samples in [-1, 1] at a sample rate. Clips are immutable once made and are
// shared by every source and voice that plays them.
//
// A clip may be made from a recipe instead of samples: its samples are made on first need
// (Samples(), Peak(); also SampleCount() and Length() when its length was not given), or on
// another thread after Prepare(). A run without a sound device never needs them, and so never
// pays for a long one; one that plays no sound never pays for any.
class AudioClip {
public:
    static constexpr int MinSampleRate = 8000;    // samples per second
    static constexpr int MaxSampleRate = 192000;  // samples per second
    using Recipe = std::function<std::vector<float>()>;

    // Throws std::invalid_argument for a sample rate outside the limits above. Samples outside
    // [-1, 1] are clamped and non-finite ones become silence.
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    // A sample count for a clip as long as its recipe makes it: the length too is known only
    // once the samples are made (SampleCount(), Length()).
    static constexpr std::size_t MadeLength = static_cast<std::size_t>(-1);

    // `make` gives the samples; they are cut or padded with silence to `sampleCount`.
    AudioClip(std::string name, int sampleRate, std::size_t sampleCount, Recipe make);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] int SampleRate() const { return sampleRate_; }
    // Makes them first if they are not yet (waiting for Prepare's thread if it runs).
    [[nodiscard]] const std::vector<float>& Samples() const;
    [[nodiscard]] std::size_t SampleCount() const;
    // Whether Samples() returns at once.
    [[nodiscard]] bool Ready() const { return ready_.load(std::memory_order_acquire); }
    // Starts making the samples on another thread, where threads exist; harmless when ready.
    void Prepare() const;
    // seconds
    [[nodiscard]] float Length() const;
    // The largest absolute sample, 0..1.
    [[nodiscard]] float Peak() const;

private:
    static void CheckRate(const std::string& name, int sampleRate);
    void Make() const;

    std::string name_;
    int sampleRate_;
    mutable std::size_t sampleCount_;
    bool sized_ = true;  // the length is known before the samples are made
    mutable std::vector<float> samples_;
    mutable Recipe make_;  // empty once it has run
    mutable std::atomic<bool> ready_{false};
    mutable std::mutex mutex_;
    // Last, so that it is the first member gone: its destructor waits for the thread.
    mutable std::future<void> making_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace platform
