#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace platform {

// Tweens on one timeline, itself a tween (ease, delay, loops, callbacks; Linear by default).
// It is built before it starts, that is before the tween step of the frame it was made in:
// Append puts a tween after everything so far, Join starts it with the item added last, Insert
// at a time of its own. A tween it takes becomes its own: it is stepped by the sequence (its
// unscaled flag does not count) and controlled only through it.
//
// Within one step the items are brought up to time in time order, stopping at every start and
// end crossed, so a tween that follows another on the same value starts where that one ended and
// callbacks run in time order. Completions and callbacks inside run when reached playing forwards,
// once per loop; the backward half of a yoyo replays the values only.
class Sequence final : public Tween {
public:
    // Made by Tweens::CreateSequence.
    explicit Sequence(Tweens& owner);
    ~Sequence() override;

    // building
    Sequence& Append(Tween& tween);
    Sequence& Join(Tween& tween);
    Sequence& Insert(float atSeconds, Tween& tween);  // seconds from the sequence's start, >= 0
    Sequence& AppendInterval(float seconds);          // seconds, >= 0
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    [[nodiscard]] std::size_t size() const { return items_.size(); }

protected:
    void PlayTo(double local, bool fire, bool toEnd) override;
    void Rewind() override;
    void ClearCompleted() override;
    [[nodiscard]] bool LostTarget() const override;
    [[nodiscard]] bool Involves(const Object* key) const override;

private:
    struct Item {
        std::unique_ptr<Tween> tween;
        double start = 0.0;  // seconds on the sequence's timeline
        double end = 0.0;
    };

    Sequence& Place(Tween& tween, double start);
    void Add(std::unique_ptr<Tween> tween, double start);
    void AddCallback(double at, std::function<void()> callback);
    [[nodiscard]] bool CheckTime(float seconds, const char* what) const;
    [[nodiscard]] bool Forward(long long loop) const;
    void RenderRange(double from, double to, bool fire);
    void RenderAt(double time, bool forward, bool fire);

    std::vector<Item> items_;    // by start time, then in the order added
    std::vector<double> marks_;  // every item's start and end, sorted, once each
    double lastStart_ = 0.0;     // where Join puts a tween
    double time_ = 0.0;          // the time within the loop rendered so far
    long long loop_ = 0;
};

}  // namespace platform
