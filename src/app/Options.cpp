#include "app/Options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace app {

namespace {

double ParseNumber(const std::string& option, const std::string& text) {
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE ||
        !std::isfinite(value)) {
        throw UsageError(option + ": '" + text + "' is not a number");
    }
    return value;
}

std::uint64_t ParseWhole(const std::string& option, const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        throw UsageError(option + ": '" + text + "' is not a whole number");
    }
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (errno == ERANGE) {
        throw UsageError(option + ": '" + text + "' is too large");
    }
    return value;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::string option = argument;
        std::optional<std::string> inlineValue;
        if (const std::size_t eq = argument.find('=');
            argument.rfind("--", 0) == 0 && eq != std::string::npos) {
            option = argument.substr(0, eq);
            inlineValue = argument.substr(eq + 1);
        }
        const auto value = [&]() -> std::string {
            if (inlineValue) {
                return *inlineValue;
            }
            if (i + 1 >= arguments.size() || arguments[i + 1].rfind("--", 0) == 0) {
                throw UsageError(option + ": needs a value");
            }
            return arguments[++i];
        };
        const auto flag = [&]() {
            if (inlineValue) {
                throw UsageError(option + ": takes no value");
            }
        };

        if (option == "--help" || option == "-h") {
            flag();
            options.help = true;
        } else if (option == "--version") {
            flag();
            options.version = true;
        } else if (option == "--headless") {
            flag();
            options.headless = true;
        } else if (option == "--seconds") {
            const double s = ParseNumber(option, value());
            if (s <= 0.0) {
                throw UsageError(option + ": must be greater than 0");
            }
            options.seconds = s;
        } else if (option == "--frames") {
            const std::uint64_t n = ParseWhole(option, value());
            if (n == 0) {
                throw UsageError(option + ": must be greater than 0");
            }
            options.frames = n;
        } else if (option == "--seed") {
            options.seed = ParseWhole(option, value());
        } else if (option == "--frame-time") {
            const double dt = ParseNumber(option, value());
            if (dt <= 0.0 || dt > 0.25) {
                throw UsageError(option + ": must be above 0 and at most 0.25 seconds");
            }
            options.frameTime = static_cast<float>(dt);
        } else if (option == "--script") {
            options.scriptPath = value();
        } else if (option == "--dump") {
            options.dumpPath = value();
        } else if (option == "--level") {
            options.levelPath = value();
        } else if (option == "--screenshot") {
            options.screenshotPath = value();
        } else if (option == "--width" || option == "--height") {
            const std::uint64_t n = ParseWhole(option, value());
            if (n < 160 || n > 8192) {
                throw UsageError(option + ": must be between 160 and 8192 pixels");
            }
            (option == "--width" ? options.width : options.height) = static_cast<int>(n);
        } else if (option == "--debug-keys") {
            flag();
            options.debugKeys = true;
        } else if (option == "--autoplay") {
            flag();
            options.autoplay = true;
        } else if (option == "--quiet") {
            flag();
            options.quiet = true;
        } else if (option == "--strict") {
            flag();
            options.strict = true;
        } else if (argument.rfind("-", 0) == 0) {
            throw UsageError(argument + ": unknown option (see --help)");
        } else {
            throw UsageError(argument + ": unexpected argument (see --help)");
        }
    }
    return options;
}

std::string HelpText() {
    return R"(Usage: redoubt [options]

Redoubt, a base-defence action game. Without --headless it opens a window.

Options:
  --headless           run without a window or sound, at a fixed frame time, as fast as possible
  --seconds S          simulated seconds to run headless (default 60 unless --frames is given)
  --frames N           frames to run headless; with --seconds, whichever comes first
  --frame-time DT      seconds per headless frame (default 1/60)
  --seed N             seed of the run's random numbers (default 1); the same seed replays a run
  --script FILE        a JSON timeline of inputs to play (see README)
  --dump FILE          write a JSON snapshot of the game at the end of the run
  --level FILE         play another level file instead of the built-in level
  --screenshot FILE    save a PNG of the window after the run (desktop) and quit
  --width W, --height H  window or virtual screen size in pixels (default 1280 x 720)
  --debug-keys         let the debug keys act (weapon models, damage, banking)
  --autoplay           let the autopilot play
  --quiet              no progress lines, only the summary
  --strict             exit with 1 if the game logged an error
  --version            print the version
  --help               print this text

Exit codes: 0 done, 1 the run failed (or logged an error with --strict), 2 bad arguments or files.
)";
}

}  // namespace app
