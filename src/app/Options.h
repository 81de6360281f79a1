#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/AdFill.h"

namespace app {

// A bad command line; the message is one line naming the argument.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& what) : std::runtime_error(what) {}
};

// The longest run one invocation may ask for: about 19 days of game time at 60 frames a second,
// and hours of real time even headless.
inline constexpr std::uint64_t MaxRunFrames = 100'000'000;

// The build's version, as --version prints it and a recording names its build.
inline constexpr const char* GameVersion = "0.1";

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<double> seconds;        // simulated seconds to run, > 0
    std::optional<std::uint64_t> frames;  // frames to run, > 0; with seconds, whichever is first
    std::uint64_t seed = 1;
    // Seconds per headless frame, in (0, 0.25], as asked; the engine steps with it as a float,
    // which is never 0 or subnormal.
    double frameTime = 1.0 / 60.0;
    std::string scriptPath;
    std::string dumpPath;
    std::string levelPath;
    std::string screenshotPath;
    int width = 1280;
    int height = 720;
    bool debugKeys = false;
    bool autoplay = false;
    bool quiet = false;
    bool strict = false;
    AdFill adFill = AdFill::Fill;    // how the advertisement provider answers
    std::string eventLogFolder;      // empty: the state folder in the window, none headless
    std::string collectorUrl;        // empty: REDOUBT_COLLECTOR_URL, else no collector
    std::string recordPath;          // write a recording of the run here
    std::string replayPath;          // play this recording back instead of a player
    std::optional<int> hashEvery;    // frames between the state's hashes in a recording
    std::vector<std::string> given;  // the options named on the command line, in order
};

// Parses and checks the arguments after the program name, including the run length and the
// options that are not built yet. Raises UsageError.
[[nodiscard]] Options ParseOptions(const std::vector<std::string>& arguments);
// The frames a run of checked options lasts: --frames or --seconds, whichever ends first (60 s
// when neither is given); at least 1, at most MaxRunFrames.
[[nodiscard]] std::uint64_t RunFrames(const Options& options);
[[nodiscard]] std::string HelpText();

}  // namespace app
