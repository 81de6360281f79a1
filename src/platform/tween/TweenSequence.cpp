/*
 * Builds a timeline out of owned tweens and plays it by turning elapsed seconds into a loop number
 * and a time within that loop. Tweens and callbacks reach the timeline through Add, which keeps
 * items_ and marks_ sorted and stretches duration_. Playback runs from PlayTo through RenderRange,
 * which picks the times to stop at, to RenderAt, which calls Goto on the items. time_ and loop_
 * carry the place reached from one step to the next, and Halted ends a step early.
 */
#include "platform/tween/TweenSequence.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "platform/tween/TweenKinds.h"

namespace platform {

// The length starts at 0 and grows with what is added. Linear keeps the items at their own pace;
// another ease bends the whole timeline.
Sequence::Sequence(Tweens& owner) : Tween(owner, 0.0f, nullptr) {
    ease_ = Ease::Linear;
}

Sequence::~Sequence() = default;

Sequence& Sequence::Append(Tween& tween) {
    return Place(tween, duration_);
}

Sequence& Sequence::Join(Tween& tween) {
    return Place(tween, lastStart_);
}

Sequence& Sequence::Insert(float atSeconds, Tween& tween) {
    if (!CheckTime(atSeconds, "Insert")) {
        return *this;
    }
    return Place(tween, atSeconds);
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (!CheckTime(seconds, "AppendInterval")) {
        return *this;
    }
    // Taken before duration_ grows: on a 2-second sequence, AppendInterval(1) leaves lastStart_ at
    // 2 and duration_ at 3, so Join then starts with the gap and Append after it.
    lastStart_ = duration_;
    duration_ += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (CheckTime(0.0f, "AppendCallback")) {
        AddCallback(duration_, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (CheckTime(atSeconds, "InsertCallback")) {
        AddCallback(atSeconds, std::move(callback));
    }
    return *this;
}

// Bypasses Place, since the new tween has no owner to be adopted from, and so sets parent_ itself.
// A callback at 5 makes a 2-second sequence 5 seconds long.
void Sequence::AddCallback(double at, std::function<void()> callback) {
    auto call = std::make_unique<detail::CallbackTween>(owner(), std::move(callback));
    call->parent_ = this;
    Add(std::move(call), at);
}

bool Sequence::CheckTime(float seconds, const char* what) const {
    if (begun_) {
        Report(LogLevel::Error, std::string("Sequence.") + what +
                                    ": a sequence takes nothing more once it has started");
        return false;
    }
    // The negated comparison refuses NaN too, as NaN >= 0 is false; isfinite stops infinity.
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        std::ostringstream text;
        text << "Sequence." << what << ": the time must be a finite number of seconds >= 0, got "
             << seconds;
        Report(LogLevel::Error, text.str());
        return false;
    }
    return true;
}

Sequence& Sequence::Place(Tween& tween, double start) {
    const char* problem = nullptr;
    if (begun_) {
        problem = "a sequence takes nothing more once it has started";
    } else if (&tween == this) {
        problem = "a sequence cannot contain itself";
    } else if (&tween.owner_ != &owner()) {
        problem = "the tween belongs to another engine";
    } else if (tween.parent_ != nullptr) {
        problem = "the tween is in a sequence already";
    } else if (tween.begun_ || tween.killed_ || tween.completed_) {
        problem = "the tween has started already; add it in the frame it is made";
    } else if (tween.loops_ < 0) {
        problem = "a tween that loops for ever has no end to put on a timeline";
    }
    std::unique_ptr<Tween> owned;
    if (problem == nullptr) {
        // Comes last because it hands over ownership: a tween refused by a check above stays where
        // it was.
        owned = owner().Adopt(tween);
        if (!owned) {
            problem = "the tween is not a running top-level tween";
        }
    }
    if (problem != nullptr) {
        Report(LogLevel::Error, std::string("Sequence: cannot add the tween: ") + problem);
        return *this;
    }
    owned->parent_ = this;
    Add(std::move(owned), start);
    return *this;
}

// Fixes the item's end from the tween's total length as it is now; a later change to that length
// would not move the end or the marks.
void Sequence::Add(std::unique_ptr<Tween> tween, double start) {
    const double end = start + tween->TotalDuration();
    const auto at = std::upper_bound(items_.begin(), items_.end(), start,
                                     [](double s, const Item& item) { return s < item.start; });
    items_.insert(at, Item{std::move(tween), start, end});
    // An equal mark is not stored twice: items from 1 to 3 and from 1 to 2 give the marks 1, 2 and
    // 3.
    for (const double mark : {start, end}) {
        const auto place = std::lower_bound(marks_.begin(), marks_.end(), mark);
        if (place == marks_.end() || *place != mark) {
            marks_.insert(place, mark);
        }
    }
    duration_ = std::max(duration_, end);
    lastStart_ = start;
}

bool Sequence::Forward(long long loop) const {
    return loopType_ != LoopType::Yoyo || loop % 2 == 0;
}

// local counts seconds across the loops. With length 2 and 3 loops, 5 means loop 2 and 1 second
// within it, while 6 or more means the end of loop 2, as toEnd does. An endless sequence told to
// end stays in its current loop and goes to the full length, even in a backward one.
void Sequence::PlayTo(double local, bool fire, bool toEnd) {
    const double length = duration_;
    const bool endless = loops_ < 0;
    long long loop = loop_;
    double within = length;  // seconds into the loop
    bool atEnd = false;
    bool forceForward = false;
    if (toEnd && endless) {
        atEnd = true;
        forceForward = true;
    } else if (!endless && (toEnd || local >= length * static_cast<double>(loops_))) {
        loop = loops_ - 1;
        atEnd = true;
    } else if (length > 0.0) {
        loop = static_cast<long long>(std::floor(local / length));
        within = std::clamp(local - static_cast<double>(loop) * length, 0.0, length);
    }

    if (loop < loop_) {
        // Played backwards past a loop start (inside a yoyo): values only.
        loop_ = loop;
    }
    // Finish every loop passed over, so that its callbacks run and the next starts clean.
    while (loop_ < loop) {
        const bool forward = Forward(loop_);
        RenderRange(time_, forward ? length : 0.0, fire && forward);
        if (Halted()) {
            return;
        }
        ++loop_;
        if (loopType_ == LoopType::Restart) {
            for (auto item = items_.rbegin(); item != items_.rend(); ++item) {
                item->tween->Rewind();
            }
            time_ = 0.0;
        } else {
            for (auto& item : items_) {
                item.tween->ClearCompleted();
            }
        }
    }

    const bool forward = forceForward || Forward(loop);
    double target = 0.0;
    if (atEnd) {
        target = forward ? length : 0.0;
    } else if (ease_ == Ease::Linear) {
        target = forward ? within : length - within;
    } else {
        // A backward loop reads the ease at 1 - u, so it retraces the forward curve: a quarter of
        // the way into it, the ease is taken at 0.75.
        const double u = length > 0.0 ? within / length : 1.0;
        target = EaseValue(ease_, static_cast<float>(forward ? u : 1.0 - u)) * length;
    }
    RenderRange(time_, target, fire && forward);
    time_ = target;
    if (Halted()) {
        return;
    }
    Notify(fire, atEnd);
}

// Only a firing forward step stops on the way; others render the target alone. Marks strictly
// between are visited, as the last call covers the target itself: from 0.5 to 3 with marks 0, 1
// and 3, it renders at 1, then at 3.
void Sequence::RenderRange(double from, double to, bool fire) {
    if (fire && to > from) {
        for (auto mark = std::upper_bound(marks_.begin(), marks_.end(), from);
             mark != marks_.end() && *mark < to; ++mark) {
            RenderAt(*mark, true, true);
            if (Halted()) {
                return;
            }
        }
    }
    RenderAt(to, to >= from, fire);
}

void Sequence::RenderAt(double time, bool forward, bool fire) {
    if (!forward) {
        // Latest first, so that the earliest tween on a value leaves its start value last.
        for (auto item = items_.rbegin(); item != items_.rend(); ++item) {
            Tween& tween = *item->tween;
            const double local = time - item->start;
            // The test of position_ lets through an item whose start has just been passed: with
            // start 2 and time 1, local is -1, yet the item must still be taken back.
            if (tween.begun_ && (local > 0.0 || tween.position_ > 0.0)) {
                tween.Goto(local, false);
            }
        }
        return;
    }
    // Running items first, then those that start by now: a start reads what the others left.
    for (auto& item : items_) {
        Tween& tween = *item.tween;
        const double local = time - item.start;
        // A completed item is left alone while time is at or past its end, but is rendered again
        // if time falls before it.
        if (!tween.begun_ || (tween.completed_ && local >= item.end - item.start)) {
            continue;
        }
        tween.Goto(local, fire);
        if (Halted()) {
            return;
        }
    }
    for (auto& item : items_) {
        Tween& tween = *item.tween;
        if (tween.begun_ || item.start > time) {
            continue;
        }
        tween.Goto(time - item.start, fire);
        if (Halted()) {
            return;
        }
    }
}

// begun_ is not reset, so a rewound sequence still refuses new items.
void Sequence::Rewind() {
    for (auto item = items_.rbegin(); item != items_.rend(); ++item) {
        item->tween->Rewind();
    }
    time_ = 0.0;
    loop_ = 0;
    position_ = 0.0;
    completed_ = false;
}

// Unlike Rewind, this keeps time_ and loop_, so the place on the timeline is not lost.
void Sequence::ClearCompleted() {
    completed_ = false;
    for (auto& item : items_) {
        item.tween->ClearCompleted();
    }
}

// One lost target inside counts for the whole sequence, at any depth, as a nested sequence answers
// through this same override.
bool Sequence::LostTarget() const {
    if (Tween::LostTarget()) {
        return true;
    }
    for (const auto& item : items_) {
        if (item.tween->LostTarget()) {
            return true;
        }
    }
    return false;
}

bool Sequence::Involves(const Object* key) const {
    if (Tween::Involves(key)) {
        return true;
    }
    for (const auto& item : items_) {
        if (item.tween->Involves(key)) {
            return true;
        }
    }
    return false;
}

}  // namespace platform
