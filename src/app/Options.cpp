/*
 * Turns the command line into checked Options and works out how many frames a run lasts.
 * ParseOptions walks the arguments once from left to right, converting each value with a strict
 * parser and checking its range on the spot. Rules that span several options wait until the loop
 * is over, because options may come in any order. A bad argument leaves as a UsageError that names
 * it. The length check and RunFrames share FramesBySeconds, so the count that is refused and the
 * count that is run come from the same sum.
 */
#include "app/Options.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "analytics/CollectorAnalytics.h"
#include "app/record/Recording.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"

namespace app {

// Raising one limit alone stops the build here, before a run could outgrow its own recording.
static_assert(MaxRecordingFrames == MaxRunFrames, "a recording holds what a run may have");

namespace {

// A plain decimal: an optional sign, digits with an optional point, an optional exponent. No
// spaces, hexadecimal, "inf" or "nan", which strtod would take.
bool IsDecimal(const std::string& text) {
    // `i` is the one cursor both lambdas move. For "-1.5e3" it passes the sign, the 1, the point,
    // the 5, the e and the 3, and ends at the size of the text.
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        // The cast matters: isdigit is undefined for a negative char, which a byte above 127 can
        // be.
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
        return i - from;
    };
    const auto skip = [&](const char* chars) {
        if (i < text.size() && std::strchr(chars, text[i]) != nullptr) {
            ++i;
        }
    };
    skip("+-");
    // Digits on both sides of the point are counted together, so "5." and ".5" pass while "."
    // alone does not.
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        skip("+-");
        // An exponent needs digits of its own: "1e" and "1e+" are refused.
        if (digits() == 0) {
            return false;
        }
    }
    // Anything left over, as in "5s", makes the text no number.
    return i == text.size();
}

double ParseNumber(const std::string& option, const std::string& text) {
    if (!IsDecimal(text)) {
        throw UsageError(option + ": " + platform::Quoted(text) + " is not a number");
    }
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // be taken for a failure.
    errno = 0;
    const double value = std::strtod(text.c_str(), nullptr);
    // The DBL_MIN test catches subnormal results even where the library does not report them as a
    // range error. A plain zero passes, and it is up to the caller to refuse it.
    if (errno == ERANGE || !std::isfinite(value) || (value != 0.0 && std::fabs(value) < DBL_MIN)) {
        // The size of the result tells the two failures apart: "1e400" comes back as infinity and
        // is too large, while "1e-400" comes back near zero and is too small.
        throw UsageError(option + ": " + platform::Quoted(text) +
                         (std::fabs(value) >= 1.0
                              ? " is too large a number"
                              : " is too small a number (the smallest is about 2.2e-308)"));
    }
    return value;
}

std::uint64_t ParseWhole(const std::string& option, const std::string& text) {
    // Testing for digits first is needed because strtoull skips leading spaces and accepts a sign,
    // turning "-1" into 18446744073709551615.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        throw UsageError(option + ": " + platform::Quoted(text) + " is not a whole number");
    }
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (errno == ERANGE) {
        throw UsageError(option + ": " + platform::Quoted(text) + " is too large");
    }
    return value;
}

constexpr double DefaultRunSeconds = 60.0;

// The frames the run's length in seconds comes to, or nothing when --frames alone sets it.
std::optional<double> FramesBySeconds(const Options& options) {
    // With both options given the seconds are still worked out, and RunFrames takes the smaller
    // count.
    if (options.frames && !options.seconds) {
        return std::nullopt;
    }
    // Counted from the decimals asked for, not the float the engine steps with (1 s at 0.01 s
    // is 100 frames, not 100.0000022); the trim keeps a double's rounding from adding a frame.
    const double frames = options.seconds.value_or(DefaultRunSeconds) / options.frameTime;
    // Part frames round up: 0.05 s at 0.02 s is 2.5 frames and runs 3. The trim is relative, so
    // 3600.0000000001 falls just below 3600 and rounds up to 3600, not 3601.
    return std::max(1.0, std::ceil(frames * (1.0 - 1e-12)));
}

// Options that do not go together.
void RefuseWhatDoesNotGoTogether(const Options& options) {
    if (options.headless && !options.screenshotPath.empty()) {
        throw UsageError("--screenshot: needs the window, not --headless");
    }
    if (options.autoplay && !options.scriptPath.empty()) {
        throw UsageError("--autoplay: the autopilot plays alone; drop --script");
    }
    // Looks at the names typed, not at the values, so "--seed 1" is noticed although 1 is also the
    // default.
    const auto given = [&](const char* option) {
        return std::find(options.given.begin(), options.given.end(), option) != options.given.end();
    };
    if (options.hashEvery && options.recordPath.empty()) {
        throw UsageError("--hash-every: goes with --record");
    }
    // The rules above hold for every run; those below apply only with --replay.
    if (options.replayPath.empty()) {
        return;
    }
    // A replay is played by the recording: its seed, frame times, screen and advertisements, and
    // its inputs instead of a player's.
    for (const char* option :
         {"--record", "--script", "--autoplay", "--seed", "--frame-time", "--seconds", "--width",
          "--height", "--ads", "--debug-keys", "--screenshot"}) {
        // The first match in this list is the one named, whatever the order on the command line:
        // "--width 800 --record a --replay b" complains about --record.
        if (given(option)) {
            throw UsageError(
                std::string(option) + ": not with --replay, which plays the run as recorded" +
                (std::string(option) == "--seconds" ? " (--frames N stops it early)" : ""));
        }
    }
}

// A decimal that reads back as the same double, with no power of ten below 1e15: 1666667, not
// 1.66667e+06.
std::string Exact(double value) {
    char text[32];
    int digits = 1;
    // When no count up to 16 reads back the same, the loop leaves `digits` at 17, which is enough
    // for any finite double.
    for (; digits < 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value) {
            break;
        }
    }
    const double magnitude = std::fabs(value);
    if (magnitude >= 1.0 && magnitude < 1e15) {
        // %g switches to a power of ten when the number has more whole digits than the precision.
        // 60 reads back from one digit as "6e+01"; its two whole digits raise the precision to 2
        // and give "60".
        digits = std::max(digits, static_cast<int>(std::floor(std::log10(magnitude))) + 1);
    }
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    return text;
}

// "120000000 frames, more than the 100000000": the count and the limit written alike, so they
// compare at a glance: in whole numbers, or both in powers of ten when the count is far past it.
std::string FramesPastTheLimit(double frames) {
    const double most = static_cast<double>(MaxRunFrames);
    char text[96];
    if (frames < 1e15) {
        std::snprintf(text, sizeof text, "%.0f frames, more than the %.0f", frames, most);
    } else if (std::isfinite(frames)) {
        std::snprintf(text, sizeof text, "%g frames, more than the %g", frames, most);
    } else {
        // The division itself can overflow: 1e300 s at 1e-30 s a frame is infinite, so the message
        // can only give a lower bound.
        std::snprintf(text, sizeof text, "more than %g frames, far more than the %g", DBL_MAX,
                      most);
    }
    return text;
}

void CheckRunLength(const Options& options) {
    // Compared as whole numbers, before any conversion to double.
    if (options.frames && *options.frames > MaxRunFrames) {
        throw UsageError("--frames: at most " + std::to_string(MaxRunFrames) +
                         " frames in one run");
    }
    // With --frames as well, the frame count ends the run first.
    const std::optional<double> frames = FramesBySeconds(options);
    // Without --seconds, only a tiny frame time can push the default 60 s past the limit (below
    // 6e-7 s a frame), so --frame-time is the option to blame.
    if (!options.frames && frames && *frames > static_cast<double>(MaxRunFrames)) {
        throw UsageError(std::string(options.seconds ? "--seconds" : "--frame-time") + ": " +
                         Exact(options.seconds.value_or(DefaultRunSeconds)) + " s at " +
                         platform::FormatNumber(options.frameTime) + " s a frame is " +
                         FramesPastTheLimit(*frames) + " one run may have");
    }
}

}  // namespace

// Starts from the limit and only ever lowers it. With --frames 200 and --seconds 5 at 0.01 s, the
// seconds come to 500 frames and the result is 200. Whole numbers up to the limit are exact in a
// double, so the casts lose nothing that counts.
std::uint64_t RunFrames(const Options& options) {
    double frames = static_cast<double>(MaxRunFrames);
    if (options.frames) {
        frames = std::min(frames, static_cast<double>(*options.frames));
    }
    if (const std::optional<double> bySeconds = FramesBySeconds(options)) {
        frames = std::min(frames, *bySeconds);
    }
    return static_cast<std::uint64_t>(frames);
}

// An option given twice keeps its last value. Values are stored only after their own check, and
// the checks on combinations run once everything has been read.
Options ParseOptions(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::string option = argument;
        std::optional<std::string> inlineValue;
        // Only words starting with "--" are split, and at the first equals sign, so
        // "--script=a=b.json" names the file "a=b.json".
        if (const std::size_t eq = argument.find('=');
            argument.rfind("--", 0) == 0 && eq != std::string::npos) {
            option = argument.substr(0, eq);
            inlineValue = argument.substr(eq + 1);
        }
        // Taking the next word moves `i` past it, so a branch must call this exactly once; a
        // second call would swallow another argument.
        const auto value = [&]() -> std::string {
            if (inlineValue) {
                return *inlineValue;
            }
            // A following word that starts with "--" counts as the next option, so "--dump
            // --quiet" is an error. Such a value can still be given after an equals sign. A single
            // dash is let through, so "--seconds -5" reaches the range check and gets its message
            // there.
            if (i + 1 >= arguments.size() || arguments[i + 1].rfind("--", 0) == 0) {
                throw UsageError(option + ": needs a value");
            }
            return arguments[++i];
        };
        const auto file = [&]() -> std::string {
            std::string path = value();
            // Options uses an empty path to mean the option was not given, so accepting "--dump="
            // would silently drop the request.
            if (path.empty()) {
                throw UsageError(option + ": needs a file name, not an empty one");
            }
            return path;
        };
        const auto flag = [&]() {
            // Even "--quiet=" is refused, because the inline value is then present though empty.
            if (inlineValue) {
                throw UsageError(option + ": takes no value");
            }
        };

        // Stores the name without its inline value, which is the form the checks on combinations
        // search for.
        options.given.push_back(option);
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
            // The engine steps in floats; below the smallest normal one a frame is no time.
            if (static_cast<float>(dt) < FLT_MIN) {
                // A time such as 1e-40 is a valid double above 0, so the range test before this
                // one lets it pass.
                throw UsageError(option + ": " + platform::FormatNumber(dt) +
                                 " s is too small a frame time (the smallest is about 1.2e-38 s)");
            }
            options.frameTime = dt;
        } else if (option == "--script") {
            options.scriptPath = file();
        } else if (option == "--dump") {
            options.dumpPath = file();
        } else if (option == "--level") {
            options.levelPath = file();
        } else if (option == "--screenshot") {
            options.screenshotPath = file();
        } else if (option == "--width" || option == "--height") {
            const std::uint64_t n = ParseWhole(option, value());
            // The range is checked on the 64-bit value, so a huge number cannot wrap into the
            // range when it is cast to int.
            if (n < 160 || n > 8192) {
                throw UsageError(option + ": must be between 160 and 8192 pixels");
            }
            (option == "--width" ? options.width : options.height) = static_cast<int>(n);
        } else if (option == "--ads") {
            const std::string mode = value();
            const std::optional<AdFill> fill = AdFillNamed(mode);
            if (!fill) {
                throw UsageError(option + ": " + platform::Quoted(mode) +
                                 " is not fill, fail, close-early or never-close");
            }
            options.adFill = *fill;
        } else if (option == "--event-log") {
            options.eventLogFolder = value();
            // An empty folder in Options means the default place, so an empty value has to be
            // refused here.
            if (options.eventLogFolder.empty()) {
                throw UsageError(option + ": needs a folder, not an empty name");
            }
        } else if (option == "--collector") {
            options.collectorUrl = value();
            // An empty answer means the address can be used; otherwise the text says what is wrong
            // with it and becomes the message.
            if (const std::string problem =
                    Scripts::Analytics::CollectorUrlProblem(options.collectorUrl);
                !problem.empty()) {
                throw UsageError(option + ": " + platform::Escaped(problem, 200));
            }
        } else if (option == "--record") {
            options.recordPath = file();
        } else if (option == "--replay") {
            options.replayPath = file();
        } else if (option == "--hash-every") {
            const std::uint64_t n = ParseWhole(option, value());
            // As with the screen size, the upper bound is tested before the value is narrowed to
            // int.
            if (n == 0 || n > static_cast<std::uint64_t>(MaxHashEvery)) {
                throw UsageError(option + ": must be between 1 and " +
                                 std::to_string(MaxHashEvery) + " frames");
            }
            options.hashEvery = static_cast<int>(n);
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
            // Any leftover word starting with a dash ends here, including "-h=1", since short
            // options are not split at an equals sign.
            throw UsageError(platform::Escaped(option) + ": unknown option (see --help)");
        } else {
            throw UsageError(platform::Quoted(argument) + ": unexpected argument (see --help)");
        }
    }
    // Help and version skip the checks on combinations, so they work beside options that clash. A
    // bad value or an unknown option anywhere on the line has already raised its error by now.
    if (options.help || options.version) {
        return options;
    }
    // Clashes are reported before the length is measured, so --seconds with --replay is refused as
    // a clash however long it is.
    RefuseWhatDoesNotGoTogether(options);
    CheckRunLength(options);
    return options;
}

// The limits and defaults in this text are typed by hand. Changing MaxRunFrames,
// DefaultRunSeconds, a default in Options or a range in ParseOptions means changing the text as
// well, as nothing ties them together.
std::string HelpText() {
    return R"(Usage: redoubt [options]

Redoubt, a base-defence action game. It plays in a window, or with --headless without one.

Options:
  --headless           run without a window or sound, at a fixed frame time, as fast as possible
  --seconds S          simulated seconds to run headless (default 60 unless --frames is given)
  --frames N           frames to run headless; with --seconds, whichever comes first
  --frame-time DT      seconds per headless frame, above 0 and at most 0.25 (default 1/60)
  --seed N             seed of the run's random numbers (default 1); the same seed replays a run
  --script FILE        a JSON timeline of inputs to play (see README)
  --dump FILE          write a JSON snapshot of the game at the end of the run
  --level FILE         play this level file instead of the built-in level (see data/levels/)
  --screenshot FILE    save a PNG of the window after --frames N frames (default 1) and quit
  --width W, --height H  virtual screen size in pixels, 160 to 8192 (default 1280 x 720)
  --debug-keys         let the debug keys act (weapon models, damage, banking)
  --ads MODE           how advertisements answer: fill (default), fail (none to show),
                       close-early (closed halfway, no reward) or never-close (no close
                       control; the game ends it after 30 s without a reward)
  --event-log DIR      append the analytics events to DIR/events.jsonl (default in the window:
                       $XDG_STATE_HOME/redoubt, else ~/.local/state/redoubt; headless: none)
  --collector URL      post the analytics events to this http(s) address (default: the
                       REDOUBT_COLLECTOR_URL environment variable; none when unset)
  --autoplay           let the autopilot play (headless, or as a demo in the window); not with
                       --script
  --record FILE        write a recording of the run: its setup, every frame's input and frame
                       time, and hashes of the game's state (see docs/recording.md)
  --hash-every N       frames between the state's hashes in the recording (default 60)
  --replay FILE        play a recording back, headless or in the window, and compare every hash:
                       exit 0 when all agree, 1 naming the first frame and the parts that differ,
                       2 for a file that is no recording of this level and version; --frames N
                       stops it early, --level names the level it was recorded on
  --quiet              no progress lines, only the summary
  --strict             exit with 1 if the game logged an error
  --version            print the version
  --help               print this text

A run lasts at most 100000000 frames; input files may have at most 64 MB.
Exit codes: 0 done, 1 the run failed (or logged an error with --strict), 2 bad arguments or files.
)";
}

}  // namespace app
