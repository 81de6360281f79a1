#include "platform/core/OpenUrl.h"

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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
    // What the opener and the browsers it tries print is theirs, not the game's.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, program.c_str(), &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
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
