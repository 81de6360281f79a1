/*
 * Creates, advances and frees the animations of one scene. Tweens owns them in a list: Tick calls
 * Step on the live ones, which moves the position through Goto and PlayTo, applies the eased
 * fraction and then runs the callbacks. Ending a tween only sets a flag; the memory goes in
 * Compact at the end of a Tick, so callbacks may kill or create tweens while the list is being
 * walked. Setters return the tween for chaining and log bad values instead of throwing. A tween
 * adopted by a sequence has left the list, so Tick no longer steps it directly.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <utility>

#include "platform/core/Guarded.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenKinds.h"
#include "platform/tween/TweenSequence.h"

namespace platform {

namespace {
constexpr double Forever = std::numeric_limits<double>::infinity();
}  // namespace

// ---------------------------------------------------------------------------------------------
// Tween

Tween::Tween(Tweens& owner, float duration, Object* target) : owner_(owner) {
    ease_ = Tweens::DefaultEase;
    // Written as a negated comparison so that NaN is rejected too. A duration of 0 is allowed:
    // with a finite number of loops, the tween ends in the first step that gets past its delay.
    if (!(duration >= 0.0f) || !std::isfinite(duration)) {
        std::ostringstream text;
        text << "Tween duration must be a finite number of seconds >= 0, got " << duration
             << "; using 0";
        Report(LogLevel::Error, text.str());
        duration = 0.0f;
    }
    duration_ = duration;
    if (target != nullptr) {
        target_ = Handle<Object>(target);
        key_ = Tweens::KeyOf(*target);
        hasTarget_ = true;
        ownTarget_ = true;
    }
}

Tween::~Tween() = default;

void Tween::Report(LogLevel level, const std::string& text) const {
    owner_.scene().log().Write(level, text);
}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::SetEase(std::string_view name) {
    if (const auto ease = EaseFromName(name)) {
        ease_ = *ease;
    } else {
        Report(LogLevel::Error,
               "Unknown ease \"" + std::string(name) + "\"; keeping " + EaseName(ease_));
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Goto sets begun_ only once the delay has run out, so the delay can still be changed while
    // the tween waits.
    if (parent_ != nullptr || begun_) {
        Report(LogLevel::Error,
               "A tween's delay is set before it starts and before it joins a sequence");
        return *this;
    }
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        std::ostringstream text;
        text << "Tween delay must be a finite number of seconds >= 0, got " << seconds;
        Report(LogLevel::Error, text.str());
        return *this;
    }
    delay_ = seconds;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (parent_ != nullptr) {
        Report(LogLevel::Error, "A tween's loops are set before it joins a sequence");
        return *this;
    }
    if (loops == 0 || loops < -1) {
        Report(LogLevel::Error,
               "Tween loops must be at least 1, or -1 for ever; got " + std::to_string(loops));
        return *this;
    }
    loops_ = loops;
    loopType_ = type;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}

Tween& Tween::SetTarget(Object& target) {
    if (ownTarget_) {
        Report(LogLevel::Error,
               "This tween animates its own target; SetTarget is for value "
               "tweens and sequences");
        return *this;
    }
    target_ = Handle<Object>(target);
    key_ = Tweens::KeyOf(target);
    hasTarget_ = true;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    onUpdate_ = std::move(callback);
    return *this;
}

// Without complete, or with the target gone, the tween is dropped where it stands and OnComplete
// does not run. With complete, it jumps to its end and the callbacks run. When asked from inside
// one of its own callbacks, the jump waits until the running step has finished, so that Goto is
// not re-entered. Killing an ended tween does nothing.
void Tween::Kill(bool complete) {
    if (parent_ != nullptr) {
        Report(LogLevel::Warning,
               "A tween inside a sequence is not killed on its own; kill its sequence");
        return;
    }
    if (killed_ || completed_) {
        return;
    }
    if (!complete || LostTarget()) {
        killed_ = true;
        owner_.freePending_ = true;
        return;
    }
    if (inStep_) {
        completeRequested_ = true;
        return;
    }
    CompleteNow();
}

bool Tween::IsPlaying() const {
    if (killed_ || completed_ || LostTarget()) {
        return false;
    }
    return parent_ == nullptr || parent_->IsPlaying();
}

// The delay counts once, not per loop: delay 1, duration 2 and 3 loops give 7 seconds.
double Tween::TotalDuration() const {
    return loops_ < 0 ? Forever : delay_ + duration_ * static_cast<double>(loops_);
}

void Tween::Apply(float /*eased*/, float /*u*/) {}

// hasTarget_ tells a tween that never had a target, which cannot lose it, from one whose object
// was destroyed.
bool Tween::LostTarget() const {
    return hasTarget_ && target_.get() == nullptr;
}

// The key is a plain address, which a later object could reuse, so it counts only while the handle
// is still alive.
bool Tween::Involves(const Object* key) const {
    return hasTarget_ && key_ == key && target_.get() != nullptr;
}

// An even number of yoyo loops ends back at the start: 2 loops give 0, 3 give 1.
float Tween::EndFraction() const {
    return loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0 ? 0.0f : 1.0f;
}

bool Tween::Halted() const {
    const Tween* root = this;
    while (root->parent_ != nullptr) {
        root = root->parent_;
    }
    return root->killed_;
}

// The position includes the delay. With toEnd the delay and the remaining loops are skipped; an
// endless tween has no end position, so it keeps the one it has. Begin runs once, when the delay
// is over and before the first value is applied. With delay 1 and duration 2, position 1.5 gives
// local time 0.5 and fraction 0.25.
void Tween::Goto(double position, bool fire, bool toEnd) {
    const double total = TotalDuration();
    if (toEnd) {
        if (std::isfinite(total)) {
            position_ = total;
        }
    } else {
        position_ = std::clamp(position, 0.0, total);
        if (position_ < delay_) {
            // Moved back into the delay after having begun: local time 0 is applied again, without
            // callbacks.
            if (begun_) {
                PlayTo(0.0, false, false);
            }
            return;
        }
    }
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    PlayTo(std::max(0.0, position_ - delay_), fire, toEnd);
}

// Maps the time after the delay to a fraction. With duration 2 and Yoyo, local 2.5 is loop 1 at t
// = 0.25; odd loops run backward, so u = 0.75. The end test comes before the loop arithmetic,
// which would read the end of the last loop as the start of a further one. An endless tween of
// duration 0 takes no branch and rests at 1 without ending.
void Tween::PlayTo(double local, bool fire, bool toEnd) {
    const bool endless = loops_ < 0;
    float u = 1.0f;
    bool atEnd = false;
    if (toEnd) {
        u = endless ? 1.0f : EndFraction();
        atEnd = true;
    } else if (!endless && local >= duration_ * static_cast<double>(loops_)) {
        u = EndFraction();
        atEnd = true;
    } else if (duration_ > 0.0) {
        const double loop = std::floor(local / duration_);
        const double t = std::clamp((local - loop * duration_) / duration_, 0.0, 1.0);
        const bool backward =
            loopType_ == LoopType::Yoyo && (static_cast<long long>(loop) & 1) != 0;
        u = static_cast<float>(backward ? 1.0 - t : t);
    }
    Apply(EaseValue(ease_, u), u);
    Notify(fire, atEnd);
}

void Tween::Notify(bool fire, bool atEnd) {
    if (!fire) {
        return;
    }
    if (onUpdate_) {
        Call(onUpdate_, "OnUpdate");
    }
    // Checked after OnUpdate, which may have killed this tween or its sequence; OnComplete must
    // not run then.
    if (!atEnd || completed_ || Halted()) {
        return;
    }
    // Set before the callback runs, so a Kill from inside OnComplete finds the tween already
    // ended.
    completed_ = true;
    if (parent_ == nullptr) {
        // Runs once.
        const std::function<void()> callback = std::move(onComplete_);
        if (callback) {
            Guarded(
                owner_.scene().log(), [this] { return CallSite("OnComplete"); }, callback);
        }
    } else if (onComplete_) {
        // Kept for another run, since Rewind clears completed_ and the tween can then end again.
        Call(onComplete_, "OnComplete");
    }
}

void Tween::Call(std::function<void()>& callback, const char* step) const {
    // Held outside its member while it runs, so that it may replace itself.
    std::function<void()> running = std::move(callback);
    Guarded(
        owner_.scene().log(), [&] { return CallSite(step); }, running);
    if (!callback) {
        callback = std::move(running);
    }
}

std::string Tween::CallSite(const char* step) const {
    return platform::CallSite("Tween", step, SceneObjectName(target()));
}

// Applies local time 0 without callbacks. begun_ stays set, so a replay does not run Begin a
// second time.
void Tween::Rewind() {
    if (begun_) {
        PlayTo(0.0, false, false);
    }
    position_ = 0.0;
    completed_ = false;
}

void Tween::Step(double deltaTime) {
    inStep_ = true;
    Goto(position_ + deltaTime, true);
    inStep_ = false;
    // Carries out a completing Kill that a callback asked for during Goto, unless the tween has
    // ended in the meantime.
    if (completeRequested_) {
        completeRequested_ = false;
        if (!killed_ && !completed_) {
            CompleteNow();
        }
    }
}

void Tween::CompleteNow() {
    owner_.freePending_ = true;
    if (LostTarget()) {
        killed_ = true;
        return;
    }
    // Marks the jump as a step, so a completing Kill from its callbacks only sets the request,
    // which is then dropped because the completion is already under way.
    inStep_ = true;
    Goto(position_, true, true);
    inStep_ = false;
    completeRequested_ = false;
    if (!killed_) {
        completed_ = true;
    }
}

// ---------------------------------------------------------------------------------------------
// Tweens

Tweens::Tweens(Scene& scene) : scene_(scene) {}

Tweens::~Tweens() {
    // Emptied before the tweens go, in case their callbacks' captures call back in as they do.
    std::vector<std::unique_ptr<Tween>> all = std::move(tweens_);
    tweens_.clear();
    all.clear();
    freed_.clear();
}

// Each tween lives on the heap, so the returned reference survives growth of the list. It dies
// when Compact frees the ended tween, so callers must not use it past that point. slot_ is the
// index that Adopt relies on.
template <class T, class... Args>
T& Tweens::Add(Args&&... args) {
    auto tween = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T& ref = *tween;
    ref.slot_ = tweens_.size();
    tweens_.push_back(std::move(tween));
    return ref;
}

Tween& Tweens::Move(Transform& target, const Vec3& end, float duration) {
    return Add<detail::MoveTween>(target, end, duration, detail::Space::World);
}

Tween& Tweens::LocalMove(Transform& target, const Vec3& end, float duration) {
    return Add<detail::MoveTween>(target, end, duration, detail::Space::Local);
}

Tween& Tweens::MoveY(Transform& target, float endY, float duration) {
    return Add<detail::MoveYTween>(target, endY, duration);
}

Tween& Tweens::Jump(Transform& target, const Vec3& end, float power, int jumps, float duration) {
    return Add<detail::JumpTween>(target, end, power, jumps, duration);
}

Tween& Tweens::Scale(Transform& target, const Vec3& end, float duration) {
    return Add<detail::ScaleTween>(target, end, duration);
}

Tween& Tweens::Scale(Transform& target, float end, float duration) {
    return Add<detail::ScaleTween>(target, Vec3{end}, duration);
}

Tween& Tweens::Rotate(Transform& target, const Vec3& endEuler, float duration) {
    return Add<detail::EulerRotateTween>(target, endEuler, duration, detail::Space::World);
}

Tween& Tweens::LocalRotate(Transform& target, const Vec3& endEuler, float duration) {
    return Add<detail::EulerRotateTween>(target, endEuler, duration, detail::Space::Local);
}

Tween& Tweens::RotateQuaternion(Transform& target, const Quat& end, float duration) {
    return Add<detail::QuaternionRotateTween>(target, end, duration);
}

Tween& Tweens::ShakePosition(Transform& target, float duration, const Vec3& strength, int vibrato,
                             float randomness, bool fadeOut) {
    return Add<detail::ShakeTween>(target, detail::ShakeKind::Position, duration, strength, vibrato,
                                   randomness, fadeOut);
}

Tween& Tweens::ShakePosition(Transform& target, float duration, float strength, int vibrato,
                             float randomness, bool fadeOut) {
    return ShakePosition(target, duration, Vec3{strength}, vibrato, randomness, fadeOut);
}

Tween& Tweens::ShakeRotation(Transform& target, float duration, const Vec3& strength, int vibrato,
                             float randomness, bool fadeOut) {
    return Add<detail::ShakeTween>(target, detail::ShakeKind::Rotation, duration, strength, vibrato,
                                   randomness, fadeOut);
}

Tween& Tweens::ShakeRotation(Transform& target, float duration, float strength, int vibrato,
                             float randomness, bool fadeOut) {
    return ShakeRotation(target, duration, Vec3{strength}, vibrato, randomness, fadeOut);
}

Tween& Tweens::ShakeScale(Transform& target, float duration, const Vec3& strength, int vibrato,
                          float randomness, bool fadeOut) {
    return Add<detail::ShakeTween>(target, detail::ShakeKind::Scale, duration, strength, vibrato,
                                   randomness, fadeOut);
}

Tween& Tweens::ShakeScale(Transform& target, float duration, float strength, int vibrato,
                          float randomness, bool fadeOut) {
    return ShakeScale(target, duration, Vec3{strength}, vibrato, randomness, fadeOut);
}

// A missing setter is logged but the tween is still made, so the caller can go on chaining. The
// start is a given number here, so no getter is passed; To passes a getter, and 0 in place of the
// start.
Tween& Tweens::Value(float from, float to, float duration, std::function<void(float)> setter) {
    if (!setter) {
        scene_.log().Error("Value tween made without a setter; it changes nothing");
    }
    return Add<detail::ValueTween<float>>(nullptr, std::move(setter), from, to, duration);
}

Tween& Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                  float duration) {
    if (!getter || !setter) {
        scene_.log().Error("Value tween made without a getter or a setter");
    }
    return Add<detail::ValueTween<float>>(std::move(getter), std::move(setter), 0.0f, to, duration);
}

Tween& Tweens::To(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter,
                  const Vec3& to, float duration) {
    if (!getter || !setter) {
        scene_.log().Error("Value tween made without a getter or a setter");
    }
    return Add<detail::ValueTween<Vec3>>(std::move(getter), std::move(setter), VecZero, to,
                                         duration);
}

Sequence& Tweens::CreateSequence() {
    return Add<Sequence>();
}

// Maps a transform to its game object, so a tween made on either is found through either. Other
// objects are their own key, so a different component of the same game object does not match.
const Object* Tweens::KeyOf(const Object& target) {
    if (const auto* transform = dynamic_cast<const Transform*>(&target)) {
        return &transform->gameObject();
    }
    return &target;
}

int Tweens::Kill(Object& target, bool complete) {
    const Object* key = KeyOf(target);
    int killed = 0;
    // Tweens that the completions create are left alone.
    const std::size_t count = tweens_.size();
    // Walks by index up to the old size, because completion callbacks may add tweens and make the
    // vector reallocate. Slots emptied by Adopt are null. A tween whose completion is put off
    // until its step ends is counted too.
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = tweens_[i].get();
        if (tween != nullptr && !tween->killed_ && !tween->completed_ && tween->Involves(key)) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

int Tweens::KillAll(bool complete) {
    int killed = 0;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = tweens_[i].get();
        if (tween == nullptr || tween->killed_ || tween->completed_) {
            continue;
        }
        if (tween->LostTarget()) {
            tween->killed_ = true;  // dropped, not counted
            freePending_ = true;
            continue;
        }
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

void Tweens::Tick(float scaledDeltaTime) {
    // A negative or NaN delta becomes 0. At 0 a tween is not stepped at all, so its OnUpdate stays
    // silent while scaled time stands still; unscaled tweens go on by their own delta.
    const double scaled = scaledDeltaTime > 0.0f ? scaledDeltaTime : 0.0;
    const double unscaled = scene_.time().UnscaledDeltaTime();
    // Tweens made by callbacks during this step wait for the next one.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = tweens_[i].get();
        if (tween == nullptr || tween->killed_ || tween->completed_) {
            continue;
        }
        if (tween->LostTarget()) {
            tween->killed_ = true;
            freePending_ = true;
            continue;
        }
        const double deltaTime = tween->unscaled_ ? unscaled : scaled;
        if (deltaTime > 0.0) {
            tween->Step(deltaTime);
            // Reaching the end in Notify does not set freePending_, so it is picked up here.
            freePending_ = freePending_ || tween->completed_ || tween->killed_;
        }
    }
    if (freePending_) {
        Compact();
    }
}

// Hands ownership to the caller, or returns null if the tween already has a parent or is not in
// this list; comparing the slot also rejects a tween of another Tweens. The emptied slot stays
// until Compact, so the indices of the others hold while a Tick walks the list.
std::unique_ptr<Tween> Tweens::Adopt(Tween& tween) {
    if (tween.parent_ != nullptr || tween.slot_ >= tweens_.size() ||
        tweens_[tween.slot_].get() != &tween) {
        return {};
    }
    freePending_ = true;
    return std::move(tweens_[tween.slot_]);
}

// Closes the gaps in order and renumbers slot_. From live, null, killed, live, the first stays at
// 0, the last moves to 1 and the size becomes 2. freePending_ is cleared first, so a tween killed
// while others are being freed asks for another pass.
void Tweens::Compact() {
    if (compacting_) {
        return;
    }
    compacting_ = true;
    freePending_ = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        std::unique_ptr<Tween>& slot = tweens_[i];
        if (!slot) {
            continue;
        }
        if (slot->killed_ || slot->completed_) {
            freed_.push_back(std::move(slot));
            continue;
        }
        if (kept != i) {
            tweens_[kept] = std::move(slot);
        }
        tweens_[kept]->slot_ = kept;
        ++kept;
    }
    // Cut to size before anything is freed, so that a tween made during the freeing lands right
    // after the kept ones with a matching slot_.
    tweens_.resize(kept);
    // Freed last: a callback's captures may make new tweens as they go.
    freed_.clear();
    compacting_ = false;
}

// Adopted tweens have left the list, so a sequence counts as one. Ended tweens still waiting for
// Compact are left out.
std::size_t Tweens::Count() const {
    std::size_t n = 0;
    for (const auto& tween : tweens_) {
        n += tween && !tween->killed_ && !tween->completed_ && !tween->LostTarget() ? 1 : 0;
    }
    return n;
}

bool Tweens::IsTweening(const Object& target) const {
    const Object* key = KeyOf(target);
    for (const auto& tween : tweens_) {
        if (tween && !tween->killed_ && !tween->completed_ && tween->Involves(key)) {
            return true;
        }
    }
    return false;
}

}  // namespace platform
