#pragma once

#include <string>

namespace platform {

// Hands `url` to the desktop's URL opener (xdg-open), run with an argument list and never through
// a shell, without waiting for it. False, with the reason in `error`, when it could not be
// started or the platform has no opener.
bool OpenUrlOnDesktop(const std::string& url, std::string& error);

}  // namespace platform
