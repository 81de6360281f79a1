#pragma once

#include <iosfwd>

namespace platform {
class Log;
}

namespace app {

struct Options;

// What the process exits with.
enum class Exit : int {
    Done = 0,
    Failed = 1,    // the run failed, or the game logged an error under --strict
    BadInput = 2,  // bad arguments or files, reported in one line
};

// How a run that reached its end exits: Failed when --strict is on and the game logged an error.
// Every kind of run (headless or windowed) ends through this.
[[nodiscard]] Exit RunExit(const Options& options, const platform::Log& log);

// Writes each error the game logged as a line of its own ("  error at 12.5 s: ..."), its text
// escaped for the terminal.
void ReportErrors(const platform::Log& log, std::ostream& out);

}  // namespace app
