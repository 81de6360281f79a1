#include "monsters/Timer.h"

#include "platform/core/Time.h"

namespace Scripts::Monster {

void Timer::OnCreate() {
    if (_playOnAwake) {
        Play();
    }
}

void Timer::Play() {
    _elapsed = 0.0f;
    _isPlaying = true;
    _isDone = false;
}

void Timer::Erase() {
    _elapsed = 0.0f;
    _isPlaying = false;
    _isDone = false;
}

void Timer::Pause() {
    _isPlaying = false;
}

void Timer::Resume() {
    _isPlaying = true;
}

void Timer::OnUpdate() {
    if (!_isPlaying) {
        return;
    }
    _elapsed += scene().time().DeltaTime();
    if (_elapsed >= Target) {
        // Flags first, so that a listener may play the timer again from inside the event.
        _isPlaying = false;
        _isDone = true;
        OnDone.Raise();
    }
}

}  // namespace Scripts::Monster
