#pragma once

#include <iosfwd>

#include "app/Options.h"

namespace app {

// Runs the game without a window or sound at a fixed frame time, as fast as the CPU allows.
// Writes a progress line per 10 s of game time and a summary to `out`. Raises
// platform::InputError for bad files; returns the exit code otherwise.
int RunHeadless(const Options& options, std::ostream& out);

}  // namespace app
