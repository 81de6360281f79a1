#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace platform {

// Frame time. Game logic reads the scaled values; the UI and the advertisement overlay read the
// unscaled ones. The engine advances it once at the start of every frame.
//
// The time scale is changed only by a request that names who asks (a window, an advertisement,
// a scene load): the last request wins, and its owner is kept, so a world that stands still can
// always say who stopped it.
class Time {
public:
    // seconds of scaled time per physics step
    static constexpr float FixedDeltaTime = 0.02f;

    [[nodiscard]] float DeltaTime() const { return deltaTime_; }                  // seconds, >= 0
    [[nodiscard]] float UnscaledDeltaTime() const { return unscaledDeltaTime_; }  // seconds, >= 0
    [[nodiscard]] float TimeScale() const { return timeScale_; }
    // who set the current scale, as it named itself
    [[nodiscard]] const std::string& TimeScaleOwner() const { return timeScaleOwner_; }
    // From the next frame on; a negative scale reads as 0.
    void SetTimeScale(float scale, std::string owner) {
        timeScale_ = scale < 0.0f ? 0.0f : scale;
        timeScaleOwner_ = std::move(owner);
    }
    // Scaled seconds since the engine started, including this frame.
    [[nodiscard]] double Now() const { return now_; }
    [[nodiscard]] double UnscaledNow() const { return unscaledNow_; }
    // Frames begun so far; the first frame is 1.
    [[nodiscard]] std::uint64_t FrameCount() const { return frameCount_; }

    void BeginFrame(float unscaledDeltaTime) {
        unscaledDeltaTime_ = unscaledDeltaTime < 0.0f ? 0.0f : unscaledDeltaTime;
        deltaTime_ = unscaledDeltaTime_ * timeScale_;
        now_ += deltaTime_;
        unscaledNow_ += unscaledDeltaTime_;
        ++frameCount_;
    }

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    std::string timeScaleOwner_ = "start";
    double now_ = 0.0;
    double unscaledNow_ = 0.0;
    std::uint64_t frameCount_ = 0;
};

// When a wait of `seconds` begun at `now` falls due, on the same clock. A float wait carries a
// float's rounding (about 6e-8 of it) and the clocks sum float frame times, so a wait of a whole
// number of frames would otherwise fall due a frame late: the slack is far below any frame time.
[[nodiscard]] inline double DueAt(double now, float seconds) {
    const double wait = static_cast<double>(seconds);
    return now + wait - (1e-9 + wait * 1e-6);
}

}  // namespace platform
