#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

// A bad command line; the message is one line naming the argument.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& what) : std::runtime_error(what) {}
};

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<double> seconds;        // simulated seconds to run, > 0
    std::optional<std::uint64_t> frames;  // frames to run, > 0
    std::uint64_t seed = 1;
    float frameTime = 1.0f / 60.0f;  // seconds per headless frame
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
};

// Parses the arguments after the program name. Raises UsageError.
[[nodiscard]] Options ParseOptions(const std::vector<std::string>& arguments);
[[nodiscard]] std::string HelpText();

}  // namespace app
