#include "app/Exit.h"

#include <cstdio>
#include <ostream>

#include "app/Options.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"

namespace app {

Exit RunExit(const Options& options, const platform::Log& log) {
    return options.strict && log.Count(platform::LogLevel::Error) > 0 ? Exit::Failed : Exit::Done;
}

void ReportErrors(const platform::Log& log, std::ostream& out) {
    for (const platform::LogLine& line : log.Lines()) {
        if (line.level == platform::LogLevel::Error) {
            char at[32];
            std::snprintf(at, sizeof at, "%.1f", line.time);
            // Long enough for any of the game's own lines; names from a level file are in them.
            out << "  error at " << at << " s: " << platform::Escaped(line.text, 400) << '\n';
        }
    }
}

}  // namespace app
