#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace Scripts::Monster {

// A countdown on scaled time. It stops when it reaches Target and raises OnDone; whoever wants a
// repeating timer plays it again from the event.
class Timer : public platform::Component {
public:
    // set in the scene
    bool _playOnAwake = false;
    float Target = 0.0f;  // seconds

    [[nodiscard]] float Elapsed() const { return _elapsed; }
    [[nodiscard]] bool IsPlaying() const { return _isPlaying; }
    // The duration has been reached since the last Play or Erase.
    [[nodiscard]] bool IsDone() const { return _isDone; }
    // Elapsed / Target, not clamped; undefined for a Target of 0.
    [[nodiscard]] float Progress() const { return _elapsed / Target; }

    void Play();
    void Erase();
    void Pause();
    void Resume();

    platform::Event<Timer> OnDone;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    float _elapsed = 0.0f;
    bool _isPlaying = false;
    bool _isDone = false;
};

}  // namespace Scripts::Monster
