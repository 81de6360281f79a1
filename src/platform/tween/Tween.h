#pragma once

// Tweens: values driven over a duration through an easing curve (Ease.h).
//
// Frame. Tweens::Tick runs once per frame after the routines (Engine.h), with the frame's scaled
// delta; a tween set to unscaled time takes the frame's unscaled delta instead, so a time scale of
// 0 freezes every scaled tween while unscaled ones go on. Top-level tweens are stepped in the
// order they were created. A tween created during a frame before the tween step is advanced in
// that frame's step by the whole frame delta; one created during the step (from a callback) or
// after it is first advanced in the next frame.
//
// Start. A tween reads its start values when it starts, that is when its delay has run out, in
// the step where that happens; the part of the step left after the delay advances it at once.
//
// End. In the step where the elapsed time reaches delay + duration × loops, the final value is
// applied exactly (every ease ends at exactly 1; only curves such as Elastic and Back leave the
// range on the way), then OnUpdate runs, then OnComplete. A yoyo with an even number of loops
// ends at its start value.
//
// Kill. Killing marks a tween: it is not stepped again, its value stays where it is and
// OnComplete never runs. Kill(true), or Complete(), instead puts it at its final value and runs
// OnUpdate and OnComplete at once (during its own callbacks: right after the current step); an
// endless tween completes at its end value.
// A tween whose target has been destroyed is dropped silently, without OnComplete. Finished and
// killed tweens are freed at the end of the tween step, after which their handles read empty.
// Callbacks may create, kill and complete tweens, the running one included.
//
// Targets. A tween's target is the object it animates (a transform for the transform tweens,
// whatever SetTarget names for the others). A game object and its own transform are the same
// target: killing either kills the tweens of both. A sequence counts as tweening the targets of
// every tween inside it: it is killed whole, and dropped when any of them is destroyed.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"

namespace platform {

class Scene;
class Sequence;
class Transform;
class Tweens;

enum class LoopType {
    Restart,  // every loop plays from the start value again
    Yoyo,     // odd loops play backwards
};

// One running tween. Made by Tweens (which owns it); the creating call returns a reference for
// chained settings, and a Handle<Tween> to it reads empty once it has been freed.
class Tween : public Object {
public:
    ~Tween() override;

    // settings, chainable
    Tween& SetEase(Ease ease);
    // An unknown name is reported and leaves the ease as it was.
    Tween& SetEase(std::string_view name);
    Tween& SetDelay(float seconds);                                 // seconds, >= 0
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // >= 1, or -1 for ever
    // Runs on unscaled time (menus that animate while the game is paused).
    Tween& SetUnscaled(bool unscaled = true);
    // For the value tweens and sequences: the object they animate, for Kill(target) and so that
    // they are dropped when it is destroyed. The transform tweens have their own.
    Tween& SetTarget(Object& target);
    // After the last loop.
    Tween& OnComplete(std::function<void()> callback);
    // After every step that changed the value.
    Tween& OnUpdate(std::function<void()> callback);

    // control; a tween inside a sequence is controlled through its sequence
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    // queries
    // Not finished, not killed, target still there.
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsStarted() const { return begun_; }
    [[nodiscard]] bool IsComplete() const { return completed_; }
    [[nodiscard]] bool IsNested() const { return parent_ != nullptr; }
    [[nodiscard]] Ease ease() const { return ease_; }
    [[nodiscard]] float delay() const { return static_cast<float>(delay_); }
    [[nodiscard]] float duration() const { return static_cast<float>(duration_); }  // one loop
    [[nodiscard]] int loops() const { return loops_; }
    [[nodiscard]] LoopType loopType() const { return loopType_; }
    [[nodiscard]] bool unscaled() const { return unscaled_; }
    // Seconds played, delay included.
    [[nodiscard]] double elapsed() const { return position_; }
    // delay + duration × loops, in seconds; infinite for endless loops.
    [[nodiscard]] double TotalDuration() const;
    // Empty when the tween has no target or the target is gone.
    [[nodiscard]] Object* target() const { return target_.get(); }

protected:
    // duration: seconds, >= 0; target: the animated object, or null
    Tween(Tweens& owner, float duration, Object* target);

    [[nodiscard]] Tweens& owner() const { return owner_; }
    void Report(LogLevel level, const std::string& text) const;

    // Reads the start values; called once, when the tween first reaches its start.
    virtual void Begin() {}
    // Applies the value at time fraction u (0 start, 1 end), eased = ease(u).
    virtual void Apply(float eased, float u);
    // Plays the tween's own timeline to `local` seconds after its delay; `toEnd` puts it at its
    // end whatever `local` says. Callbacks run only when `fire` is set.
    virtual void PlayTo(double local, bool fire, bool toEnd);
    // Puts a started tween back at its start for another loop of its sequence.
    virtual void Rewind();
    // Forgets that it completed, so that the next loop of its sequence completes it again.
    virtual void ClearCompleted() { completed_ = false; }
    [[nodiscard]] virtual bool LostTarget() const;
    // Whether this tween animates the target with this key (see Tweens::KeyOf).
    [[nodiscard]] virtual bool Involves(const Object* key) const;

    // Runs OnUpdate, and on reaching the end marks it complete and runs OnComplete.
    void Notify(bool fire, bool atEnd);
    // True when the top-level tween that drives this one was killed: stop at once.
    [[nodiscard]] bool Halted() const;
    // The time fraction of the final value: 0 for a yoyo with an even number of loops.
    [[nodiscard]] float EndFraction() const;

    double duration_ = 0.0;  // seconds, one loop
    double delay_ = 0.0;     // seconds
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::Linear;

private:
    friend class Tweens;
    friend class Sequence;

    void Call(std::function<void()>& callback, const char* step) const;
    // Where a failing callback is said to have run, for the log.
    [[nodiscard]] std::string CallSite(const char* step) const;
    void Goto(double position, bool fire, bool toEnd = false);
    void Step(double deltaTime);
    void CompleteNow();

    Tweens& owner_;
    Sequence* parent_ = nullptr;
    Handle<Object> target_;
    const Object* key_ = nullptr;
    std::function<void()> onComplete_;
    std::function<void()> onUpdate_;
    double position_ = 0.0;  // seconds, delay included
    std::size_t slot_ = 0;   // index in the owner's list while top-level
    bool hasTarget_ = false;
    bool ownTarget_ = false;
    bool unscaled_ = false;
    bool begun_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool inStep_ = false;
    bool completeRequested_ = false;
};

// The engine's tween system: makes, owns and steps every tween. Transform tweens write world
// values unless their name says Local; shakes and scale work on local values.
class Tweens {
public:
    // The ease of a new tween unless set; sequences and shakes start Linear.
    static constexpr Ease DefaultEase = Ease::OutQuad;

    explicit Tweens(Scene& scene);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // movement; duration in seconds, >= 0
    Tween& Move(Transform& target, const Vec3& end, float duration);
    Tween& LocalMove(Transform& target, const Vec3& end, float duration);
    // World height only: x and z are read afresh at every step, so others may move them.
    Tween& MoveY(Transform& target, float endY, float duration);
    // Eases x, z and the base height to `end` while hopping `jumps` times (>= 1), each hop rising
    // `power` units above the straight line at its middle.
    Tween& Jump(Transform& target, const Vec3& end, float power, int jumps, float duration);

    // scale (local)
    Tween& Scale(Transform& target, const Vec3& end, float duration);
    Tween& Scale(Transform& target, float end, float duration);

    // rotation
    // Interpolates each Euler angle (degrees) from the start rotation's ToEuler() to `endEuler`
    // with no wrap-around: (0, 0, 0) to (0, 0, -1080) turns three full turns.
    Tween& Rotate(Transform& target, const Vec3& endEuler, float duration);
    Tween& LocalRotate(Transform& target, const Vec3& endEuler, float duration);
    // World rotation along the shorter arc (spherical interpolation).
    Tween& RotateQuaternion(Transform& target, const Quat& end, float duration);

    // Shakes about the start value and ends exactly on it (a rotation up to the transform's own
    // normalisation, a last-bit difference). strength: the largest offset per axis
    // (units, degrees or scale); vibrato: shakes per second, > 0 (vibrato × duration shakes, at
    // least 2); randomness: degrees, 0..180, how far each shake may turn away from straight back;
    // fadeOut: the strength falls to 0 over the duration.
    Tween& ShakePosition(Transform& target, float duration, const Vec3& strength, int vibrato = 10,
                         float randomness = 90.0f, bool fadeOut = true);
    Tween& ShakePosition(Transform& target, float duration, float strength = 1.0f, int vibrato = 10,
                         float randomness = 90.0f, bool fadeOut = true);
    Tween& ShakeRotation(Transform& target, float duration, const Vec3& strength, int vibrato = 10,
                         float randomness = 90.0f, bool fadeOut = true);
    Tween& ShakeRotation(Transform& target, float duration, float strength = 90.0f,
                         int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    Tween& ShakeScale(Transform& target, float duration, const Vec3& strength, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
    Tween& ShakeScale(Transform& target, float duration, float strength = 1.0f, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);

    // values: the setter receives the eased value at every step
    Tween& Value(float from, float to, float duration, std::function<void(float)> setter);
    // From whatever the getter reads when the tween starts.
    Tween& To(std::function<float()> getter, std::function<void(float)> setter, float to,
              float duration);
    Tween& To(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, const Vec3& to,
              float duration);

    // An empty sequence to fill with Append, Join, Insert... before it starts.
    Sequence& CreateSequence();

    // Kills every tween of the target (see Targets above); returns how many.
    int Kill(Object& target, bool complete = false);
    int KillAll(bool complete = false);

    // The tween step of the frame.
    void Tick(float scaledDeltaTime);

    // queries
    // Top-level tweens still playing (a sequence counts once).
    [[nodiscard]] std::size_t Count() const;
    [[nodiscard]] bool IsTweening(const Object& target) const;
    [[nodiscard]] Scene& scene() const { return scene_; }

    // The identity under which tweens of this object are found: a transform's game object.
    [[nodiscard]] static const Object* KeyOf(const Object& target);

private:
    friend class Tween;
    friend class Sequence;

    template <class T, class... Args>
    T& Add(Args&&... args);
    // Hands a top-level tween over to a sequence; empty when it is not a top-level tween here.
    std::unique_ptr<Tween> Adopt(Tween& tween);
    void Compact();

    Scene& scene_;
    std::vector<std::unique_ptr<Tween>> tweens_;  // top-level, in creation order
    std::vector<std::unique_ptr<Tween>> freed_;   // kept for its capacity
    bool compacting_ = false;
    bool freePending_ = false;  // something to free or an empty slot to close
};

}  // namespace platform
