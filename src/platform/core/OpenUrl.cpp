#include "platform/core/OpenUrl.h"

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

extern char** environ;
#endif

namespace platform {

bool OpenUrlOnDesktop(const std::string& url, std::string& error) {
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
    std::string program = "xdg-open";
    std::string argument = url;
    std::vector<char*> argv{program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (failed != 0) {
        error = "xdg-open could not be started: " + std::string(std::strerror(failed));
        return false;
    }
    // Reaped aside, so that the game neither waits for the opener nor leaves it a zombie.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
#else
    (void)url;
    error = "this platform has no URL opener";
    return false;
#endif
}

}  // namespace platform
