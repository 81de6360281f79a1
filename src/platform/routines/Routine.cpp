#include "platform/routines/Routine.h"

#include <algorithm>
#include <string>

#include "platform/core/Guarded.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

namespace platform {

namespace detail {
enum class RoutineState : std::uint8_t {
    Waiting,   // suspended; Tick resumes it when its wait is over
    Running,   // inside resume()
    Stopping,  // running, and stopped meanwhile: it ends when it next suspends
    Done,      // ended or stopped; freed by the next compaction
};

struct RoutineRecord {
    std::uint64_t id = 0;
    Routines* runner = nullptr;
    Routine::handle_type root;
    coro::coroutine_handle<> leaf;
    const Object* host = nullptr;
    Life* hostLife = nullptr;
    RoutineState state = RoutineState::Waiting;
    WaitKind waitKind = WaitKind::None;
    double wakeAt = 0.0;          // seconds on the wait's clock
    std::uint64_t waitFrame = 0;  // the frame it suspended in; it resumes in a later one
    bool handOver = false;        // suspended only to pass control to `leaf` at once

    ~RoutineRecord() { Release(hostLife); }
};
}  // namespace detail

using detail::RoutineRecord;
using detail::RoutineState;

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

void Routine::FinalAwaiter::await_suspend(handle_type h) noexcept {
    promise_type& promise = h.promise();
    if (promise.continuation && promise.record != nullptr) {
        // A nested routine ended: its parent goes on at once.
        promise.record->leaf = promise.continuation;
        promise.record->handOver = true;
    }
}

void Routine::WaitAwaiter::await_suspend(coro::coroutine_handle<> h) noexcept {
    RoutineRecord* record = promise->record;
    if (record == nullptr) {
        return;
    }
    const Time& time = record->runner->time_;
    // h may belong to a nested routine, and it alone must be resumed: its parents are still
    // waiting for it to end.
    record->leaf = h;
    record->waitKind = kind;
    record->waitFrame = time.FrameCount();
    if (kind == WaitKind::ScaledSeconds) {
        record->wakeAt = DueAt(time.Now(), seconds);
    } else if (kind == WaitKind::UnscaledSeconds) {
        record->wakeAt = DueAt(time.UnscaledNow(), seconds);
    }
}

void Routine::ChildAwaiter::await_suspend(handle_type parent) noexcept {
    promise_type& childPromise = child.promise();
    childPromise.record = parent.promise().record;
    childPromise.continuation = parent;
    if (childPromise.record != nullptr) {
        // The child runs at once, up to its first wait.
        childPromise.record->leaf = child;
        childPromise.record->handOver = true;
    }
}

// Throws the child's error again inside the parent, which may catch it. Uncaught, it climbs one
// level at a time to the root, where Finish logs it.
void Routine::ChildAwaiter::await_resume() {
    if (child && child.promise().error) {
        std::rethrow_exception(child.promise().error);
    }
}

// This awaiter lives in the parent's frame while the parent waits, so destroying a root also
// destroys the chain of routines nested in it.
Routine::ChildAwaiter::~ChildAwaiter() {
    if (child) {
        child.destroy();
    }
}

Routines::Routines(const Time& time, Log& log) : time_(time), log_(log) {}

// Destroys the frames directly, since Finish could call Compact and erase from the list this loop
// is walking.
Routines::~Routines() {
    for (auto& record : records_) {
        if (record->state != detail::RoutineState::Done && record->root) {
            record->root.destroy();
            record->state = detail::RoutineState::Done;
        }
    }
}

RoutineHandle Routines::Start(Routine routine, const Object* host) {
    if (!routine.Valid()) {
        return {};
    }
    auto record = std::make_unique<RoutineRecord>();
    record->id = nextId_++;
    record->runner = this;
    // Takes the frame over from the parameter, whose destructor would otherwise destroy it when
    // Start returns.
    record->root = routine.Release();
    record->leaf = record->root;
    record->root.promise().record = record.get();
    if (host != nullptr) {
        record->host = host;
        record->hostLife = host->life();
        detail::Retain(record->hostLife);
    }
    RoutineRecord& r = *record;
    byId_[r.id] = &r;
    records_.push_back(std::move(record));
    // Copied out before the first run: a routine without waits ends inside Resume, and r may then
    // be freed already.
    const RoutineHandle handle{r.id};
    Resume(r);
    return handle;
}

void Routines::Resume(RoutineRecord& record) {
    record.state = RoutineState::Running;
    record.waitKind = WaitKind::None;
    // Runs until a wait: through every routine it awaits and back to the one awaiting it.
    do {
        record.handOver = false;
        record.leaf.resume();
    } while (record.handOver);
    if (record.root.done() || record.state == RoutineState::Stopping) {
        Finish(record);
    } else {
        record.state = RoutineState::Waiting;
    }
}

void Routines::Finish(RoutineRecord& record) {
    if (record.state == RoutineState::Done) {
        return;
    }
    // Marked before the cleanup, so a second call for the same record returns at the check above.
    record.state = RoutineState::Done;
    byId_.erase(record.id);
    if (record.root) {
        // The coroutine caught what it threw; it is logged here, naming its host.
        if (record.root.done() && record.root.promise().error) {
            const Object* host = record.hostLife != nullptr ? record.hostLife->target : nullptr;
            LogFailure(log_,
                       host != nullptr && hostCallSite_ != nullptr ? hostCallSite_(*host)
                                                                   : std::string("Routine"),
                       record.root.promise().error);
        }
        record.root.destroy();
        record.root = {};
    }
    if (ticking_ == 0) {
        Compact();
    }
}

void Routines::Stop(RoutineHandle handle) {
    if (!handle) {
        return;
    }
    // Ended routines have left the map and ids count upwards, so an old handle finds nothing
    // rather than a newer routine.
    const auto it = byId_.find(handle.id);
    if (it == byId_.end()) {
        return;
    }
    RoutineRecord& record = *it->second;
    if (record.state == RoutineState::Running) {
        // It stopped itself, or something it called stopped it: end it when it next waits.
        record.state = RoutineState::Stopping;
        return;
    }
    Finish(record);
}

void Routines::StopAllOf(const Object& host) {
    ++ticking_;  // keeps the list in place while it is walked
    for (std::size_t i = 0; i < records_.size(); ++i) {
        RoutineRecord& record = *records_[i];
        if (record.state != RoutineState::Done && record.host == &host) {
            Stop(RoutineHandle{record.id});
        }
    }
    --ticking_;
    Compact();
}

void Routines::StopAll() {
    // A counter, since walks can nest: StopAll called from a routine inside Tick raises it from 1
    // to 2, and the Compact below then does nothing until Tick's own.
    ++ticking_;
    // The size is read on each pass, so a routine appended during the walk is visited too.
    for (std::size_t i = 0; i < records_.size(); ++i) {
        RoutineRecord& record = *records_[i];
        if (record.state != RoutineState::Done) {
            Stop(RoutineHandle{record.id});
        }
    }
    --ticking_;
    Compact();
}

bool Routines::IsRunning(RoutineHandle handle) const {
    // A routine told to stop while running still counts until it next suspends. The empty handle
    // is not found, as ids begin at 1.
    return byId_.count(handle.id) != 0;
}

std::size_t Routines::Count() const {
    return byId_.size();
}

void Routines::Tick() {
    ++ticking_;
    const std::uint64_t frame = time_.FrameCount();
    // Routines started during this tick have run already; they wait for a later frame.
    const std::size_t count = records_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Resuming may start routines and make the vector grow, but the records are held by
        // pointer, so this reference stays good.
        RoutineRecord& record = *records_[i];
        if (record.state != RoutineState::Waiting) {
            continue;
        }
        if (record.hostLife != nullptr && record.hostLife->target == nullptr) {
            Finish(record);
            continue;
        }
        // A routine that suspended in frame 10 is passed over until frame 11, even if its time has
        // already come.
        if (frame <= record.waitFrame) {
            continue;
        }
        bool due = false;
        switch (record.waitKind) {
            case WaitKind::ScaledSeconds:
                due = time_.Now() >= record.wakeAt;
                break;
            case WaitKind::UnscaledSeconds:
                due = time_.UnscaledNow() >= record.wakeAt;
                break;
            case WaitKind::NextFrame:
            case WaitKind::None:
                due = true;
                break;
        }
        if (due) {
            Resume(record);
        }
    }
    --ticking_;
    Compact();
}

void Routines::Compact() {
    if (ticking_ != 0) {
        return;
    }
    // Erasing keeps the order of the rest, so routines go on resuming in the order they were
    // started.
    std::erase_if(records_, [](const std::unique_ptr<RoutineRecord>& r) {
        return r->state == RoutineState::Done;
    });
}

}  // namespace platform
