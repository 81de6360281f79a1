#pragma once

#include <string>

namespace testing_support {

struct RunResult {
    int code = -1;
    std::string output;  // standard output and error together, NUL bytes kept
};

// Runs the real binary, as a player or a tester would. `arguments` goes through the shell;
// `environment` (assignments such as "DISPLAY=") is put in front of the command.
[[nodiscard]] RunResult Redoubt(const std::string& arguments, const std::string& environment = "");

}  // namespace testing_support
