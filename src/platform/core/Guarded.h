#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

class Log;

// Calls into the game (lifecycle steps, routines, clicks, tween completions, animation events)
// are guarded so that a failure ends that call only: it is logged at error level as
// "<where>: <what>" and the frame goes on. `where` names the type, the step and the object, as
// CallSite writes it.

// "<type>.<step> on '<object>'", or "<type>.<step>" when there is no object.
[[nodiscard]] std::string CallSite(std::string_view type, std::string_view step,
                                   std::string_view object);

// Writes "<where>: <what>" at error level; `what` is the exception's message, or "unknown error".
void LogFailure(Log& log, std::string_view where, const std::exception_ptr& error) noexcept;

// Runs `call`; returns false when it threw, after logging the failure. `where` is a string or a
// callable that makes one, called only on failure so the usual path builds no text.
template <class Where, class F>
bool Guarded(Log& log, Where&& where, F&& call) noexcept {
    try {
        call();
        return true;
    } catch (...) {
        if constexpr (std::is_invocable_v<Where&>) {
            LogFailure(log, where(), std::current_exception());
        } else {
            LogFailure(log, where, std::current_exception());
        }
        return false;
    }
}

}  // namespace platform
