/*
 * Consults the log's error count only under --strict; without it the result is Done however many
 * errors were logged.
 */
#include "app/Exit.h"

#include "app/Options.h"
#include "platform/core/Log.h"

namespace app {

Exit RunExit(const Options& options, const platform::Log& log) {
    return options.strict && log.Count(platform::LogLevel::Error) > 0 ? Exit::Failed : Exit::Done;
}

}  // namespace app
