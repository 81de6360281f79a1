#pragma once

#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace platform {

// Runs a callback of the game (a click, a tween's completion) so that a failure ends that
// callback only: it is logged at error level, naming `where`, and the frame goes on.
template <class F>
void Guarded(const char* where, F&& call) noexcept {
    try {
        call();
    } catch (const std::exception& e) {
        LogError(std::string(where) + ": " + e.what());
    } catch (...) {
        LogError(std::string(where) + ": unknown error");
    }
}

}  // namespace platform
