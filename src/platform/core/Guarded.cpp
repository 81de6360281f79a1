/*
 * Builds the text that names a guarded call, and turns a captured exception into one error-level
 * log entry.
 */
#include "platform/core/Guarded.h"

#include "platform/core/Log.h"

namespace platform {

std::string CallSite(std::string_view type, std::string_view step, std::string_view object) {
    std::string site;
    site.reserve(type.size() + step.size() + object.size() + 8);
    site.append(type).append(".").append(step);
    if (!object.empty()) {
        site.append(" on '").append(object).append("'");
    }
    return site;
}

void LogFailure(Log& log, std::string_view where, const std::exception_ptr& error) noexcept {
    std::string what = "unknown error";
    try {
        // Rethrowing a null exception_ptr is undefined, so an empty one skips the throw and keeps
        // the default text.
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    log.Error(std::string(where) + ": " + what);
}

}  // namespace platform
