/*
 * Runs a shell command through a pipe, gathering its output until end of file before taking the
 * exit status.
 */
#include "support/RunBinary.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace testing_support {

RunResult Redoubt(const std::string& arguments, const std::string& environment) {
    const std::string command = environment + " " + REDOUBT_BINARY_PATH + " " + arguments + " 2>&1";
    RunResult run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        // Appending by count keeps NUL bytes.
        run.output.append(buffer.data(), read);
    }
    const int status = pclose(pipe);
    // A shell ended by a signal gives -1, like a failed popen.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace testing_support
