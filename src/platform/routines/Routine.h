#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Coroutine.h"

namespace platform {

class Log;
class Object;
class Time;

// Waits a routine can `co_await`. A wait always ends in a later frame than the one it began in:
// a timed one on the first frame whose summed time reaches it, a wait of 0 on the next frame.
struct WaitForSeconds {
    float seconds;  // scaled seconds; frozen while the time scale is 0
};
struct WaitForUnscaledSeconds {
    float seconds;  // real seconds, for the UI and overlays
};
struct WaitForNextFrame {};

// What a suspended routine waits for.
enum class WaitKind : std::uint8_t {
    None,  // running, or not waiting on time: due at the next tick
    ScaledSeconds,
    UnscaledSeconds,
    NextFrame,
};

// Names the routine a runner started; empty (id 0) means "none". Stopping an ended routine, or
// with an empty handle, does nothing.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle a, RoutineHandle b) { return a.id == b.id; }
};

namespace detail {
struct RoutineRecord;
}

// A timed routine: a C++20 coroutine that waits on scaled time or frames. It does nothing until
// a runner starts it; it may `co_await` another Routine, which then runs to its end inside it.
class Routine {
public:
    struct promise_type;
    using handle_type = coro::coroutine_handle<promise_type>;

    // The awaiters return void from await_suspend: the runner's resume loop hands over between a
    // routine and the one it awaits, so no toolchain needs tail calls for symmetric transfer.
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(handle_type h) noexcept;
        void await_resume() noexcept {}
    };
    struct WaitAwaiter {
        promise_type* promise;
        WaitKind kind;
        float seconds;
        bool await_ready() noexcept { return false; }
        void await_suspend(coro::coroutine_handle<> h) noexcept;
        void await_resume() noexcept {}
    };
    struct ChildAwaiter {
        handle_type child;
        bool await_ready() noexcept { return !child || child.done(); }
        void await_suspend(handle_type parent) noexcept;
        void await_resume();
        ~ChildAwaiter();
    };

    struct promise_type {
        detail::RoutineRecord* record = nullptr;
        coro::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(handle_type::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        WaitAwaiter await_transform(WaitForSeconds wait) {
            return {this, WaitKind::ScaledSeconds, wait.seconds};
        }
        WaitAwaiter await_transform(WaitForUnscaledSeconds wait) {
            return {this, WaitKind::UnscaledSeconds, wait.seconds};
        }
        WaitAwaiter await_transform(WaitForNextFrame) { return {this, WaitKind::NextFrame, 0.0f}; }
        ChildAwaiter await_transform(Routine&& child) { return {child.Release()}; }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    [[nodiscard]] bool Valid() const { return static_cast<bool>(handle_); }
    handle_type Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(handle_type handle) : handle_(handle) {}
    handle_type handle_;
};

// Runs routines, each owned by a host (a component) or by nobody. A hosted routine stops when the
// scene stops its host's routines (its object deactivated) or the host is destroyed. Due routines
// resume once per frame, in the order they were started.
class Routines {
public:
    Routines(const Time& time, Log& log);
    ~Routines();
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;

    // Runs the routine at once up to its first wait and returns its handle.
    RoutineHandle Start(Routine routine, const Object* host = nullptr);
    // How a host is named when one of its routines fails ("<Type>.routine on '<object>'"); set
    // by the scene, which knows what its hosts are.
    using HostCallSite = std::string (*)(const Object& host);
    void SetHostCallSite(HostCallSite callSite) { hostCallSite_ = callSite; }
    void Stop(RoutineHandle handle);
    void StopAllOf(const Object& host);
    void StopAll();
    [[nodiscard]] bool IsRunning(RoutineHandle handle) const;
    [[nodiscard]] std::size_t Count() const;

    // The routine step of the frame.
    void Tick();

private:
    friend struct Routine::WaitAwaiter;
    friend struct Routine::FinalAwaiter;
    void Resume(detail::RoutineRecord& record);
    void Finish(detail::RoutineRecord& record);
    void Compact();

    const Time& time_;
    Log& log_;
    HostCallSite hostCallSite_ = nullptr;
    std::uint64_t nextId_ = 1;
    std::vector<std::unique_ptr<detail::RoutineRecord>> records_;
    std::unordered_map<std::uint64_t, detail::RoutineRecord*> byId_;
    int ticking_ = 0;
};

}  // namespace platform
