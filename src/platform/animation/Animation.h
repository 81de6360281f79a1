#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Animator;
class Scene;

// Steps every active, enabled animator once per frame, after the tweens, in the order they
// were switched on. An animator switched on during the step starts with the next frame.
class Animation {
public:
    explicit Animation(Scene& scene);
    ~Animation();
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    void Tick(float scaledDeltaTime);  // seconds, >= 0

    [[nodiscard]] std::size_t AnimatorCount() const { return live_; }
    // Registered animators in stepping order (for the renderer and the state dump).
    [[nodiscard]] std::vector<Animator*> Animators() const;

private:
    friend class Animator;

    void Register(Animator& animator);
    void Unregister(Animator& animator);
    void Compact();
    // Logs `message` as a warning the first time `key` is seen.
    void WarnOnce(const std::string& key, const std::string& message);
    // A debug line the first time an event names an operation that nobody defines.
    void NoteUnhandled(std::string_view functionName);

    Scene& scene_;
    std::vector<Animator*> animators_;  // empty slots while a step runs
    std::size_t live_ = 0;
    bool ticking_ = false;
    bool holes_ = false;
    std::set<std::string, std::less<>> warned_;
    std::set<std::string, std::less<>> unhandled_;
};

}  // namespace platform
